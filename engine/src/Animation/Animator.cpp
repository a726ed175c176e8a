/*
 * Plays an animation controller on an object as a state machine. A step moves the state's clock,
 * fires the events it passed, looks for a transition, and writes the pose of the current or newly
 * entered state to the target objects. Parameters set by the game wait in arrays that the
 * transition conditions read. Until OnStart has taken over a controller there is no state: steps
 * do nothing and the getters return empty values.
 */
#include "engine/Animation/Animator.hpp"

#include <cmath>
#include <set>

#include "AnimationSystem.hpp"
#include "engine/Core/Engine.hpp"

namespace engine {

using Asset = AnimatorControllerAsset;

namespace {
// A frame longer than this many loops of a clip fires each event at most
// this often: a paused game resumed after minutes must not stall.
constexpr int MAX_LOOPS_PER_FRAME = 64;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

struct Animator::Runtime {
  explicit Runtime(Animator& self) : self(self) {}
  Animator& self;
  const Asset* asset = nullptr;
  // Both arrays get an entry for every parameter whatever its type, so the one index from Param
  // fits either.
  std::vector<float> floats;
  std::vector<bool> bools;  // bools and triggers
  int state = -1;
  float time = 0;                  // seconds in the state, not wrapped
  std::set<std::string> reported;  // messages already logged once

  const Asset::State& State() const { return asset->states[state]; }
  // The whole part counts finished loops: 5 seconds into a 2 second clip gives 2.5.
  float Normalized() const { return state < 0 ? 0 : time / State().length; }

  int Param(const std::string& name, Asset::ParamType type, const char* what);
  void ReportOnce(const std::string& message);
  void EnterState(int state);
  void Advance(float dt);
  const Asset::Transition* FindTransition(float before) const;
  void FireEvents(float from, float to);
  void CallEvent(const Asset::Event& e);
  SceneObject* TrackTarget(const Asset::Track& t) const;
  void ApplyPose();
};

WARPLING_REGISTER(Animator) {
  d.Field("controller", &Animator::controller);
  d.Field("speed", &Animator::speed);
}

Animator::Animator() : runtime_(std::make_unique<Runtime>(*this)) {}
Animator::~Animator() = default;

void Animator::OnAttach() { AnimationSystem::Of(GetEngine()).AddAnimator(this); }
void Animator::OnDetach() { AnimationSystem::Of(GetEngine()).RemoveAnimator(this); }

void Animator::OnStart() {
  Runtime& r = *runtime_;
  // A second start changes nothing, so parameters and the state reached so far survive it.
  if (!controller || r.asset) return;
  r.asset = controller.asset;
  for (auto& p : r.asset->parameters) {
    r.floats.push_back(p.defaultFloat);
    r.bools.push_back(p.defaultBool);
  }
  // Comes after the arrays are filled, because entering a state fires its events at time 0, and
  // those may set parameters.
  r.EnterState(r.asset->defaultState);
}

const std::string& Animator::GetCurrentStateName() const {
  static const std::string NONE;
  return runtime_->state < 0 ? NONE : runtime_->State().name;
}

float Animator::GetNormalizedTime() const { return runtime_->Normalized(); }

// The game's mistakes with parameters are logged once, not thrown: a
// misnamed parameter must not stop the frame.
int Animator::Runtime::Param(const std::string& name, Asset::ParamType type, const char* what) {
  Runtime& r = *this;
  // Before OnStart this fails without a message, so a value set that early is dropped.
  if (!r.asset) return -1;
  const int i = r.asset->FindParameter(name);
  // Indexed by the ParamType value, so the names must keep the order of that enum.
  const char* TYPES[] = {"float", "bool", "trigger"};
  std::string problem;
  if (i < 0) problem = "has no parameter '" + name + "'";
  else if (r.asset->parameters[i].type != type)
    problem = "parameter '" + name + "' is a " + TYPES[static_cast<int>(r.asset->parameters[i].type)] + ", not a " +
              TYPES[static_cast<int>(type)];
  if (problem.empty()) return i;
  ReportOnce(std::string(what) + ": animation controller '" + r.asset->name + "' " + problem);
  return -1;
}

void Animator::Runtime::ReportOnce(const std::string& message) {
  // The whole text is the key: the same mistake made each frame is logged once, a different one
  // gets its own line.
  if (reported.insert(message).second) self.GetLog().Error(message);
}

void Animator::SetFloat(const std::string& name, float value) {
  if (int i = runtime_->Param(name, Asset::ParamType::Float, "SetFloat"); i >= 0) runtime_->floats[i] = value;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (int i = runtime_->Param(name, Asset::ParamType::Bool, "SetBool"); i >= 0) runtime_->bools[i] = value;
}
void Animator::SetTrigger(const std::string& name) {
  // Stays set across frames until a transition that tests it is taken or ResetTrigger clears it.
  if (int i = runtime_->Param(name, Asset::ParamType::Trigger, "SetTrigger"); i >= 0) runtime_->bools[i] = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (int i = runtime_->Param(name, Asset::ParamType::Trigger, "ResetTrigger"); i >= 0) runtime_->bools[i] = false;
}
float Animator::GetFloat(const std::string& name) const {
  const int i = runtime_->Param(name, Asset::ParamType::Float, "GetFloat");
  return i < 0 ? 0 : runtime_->floats[i];
}
bool Animator::GetBool(const std::string& name) const {
  const int i = runtime_->Param(name, Asset::ParamType::Bool, "GetBool");
  return i >= 0 && runtime_->bools[i];
}

void Animator::Runtime::EnterState(int state) {
  Runtime& r = *this;
  r.state = state;
  r.time = 0;
  // FireEvents leaves out its start time, so a start of 0 would miss an event at 0. The next step
  // begins at 0 and does not fire it again.
  FireEvents(-1, 0);  // events at the clip's very start
  ApplyPose();
}

void Animator::Advance(float dt) { runtime_->Advance(dt * speed); }

void Animator::Runtime::Advance(float dt) {
  Runtime& r = *this;
  if (r.state < 0) return;
  const float before = r.time;
  // The animator's speed is already in dt, so the two multiply: a 0.1 second frame at animator
  // speed 2 and state speed 0.5 moves the clock by 0.1.
  r.time += dt * r.State().speed;
  const int state = r.state;
  // Events go before the transitions, so a parameter set by an event counts in the same step.
  FireEvents(before, r.time);
  if (r.state != state) return;  // an event changed the state
  // One transition at most is taken in a step. Time beyond the exit point is not carried over: the
  // new state starts at 0.
  const Asset::Transition* t = FindTransition(before);
  if (t) {
    // Clears just the triggers this transition tested; others stay set. It must happen before
    // EnterState, whose events may set the same trigger again.
    for (auto& c : t->conditions)
      if (c.test == Asset::Test::Trigger) r.bools[c.parameter] = false;  // used up
    EnterState(t->to);
  } else {
    ApplyPose();
  }
}

const Asset::Transition* Animator::Runtime::FindTransition(float before) const {
  const Runtime& r = *this;
  const Asset::State& s = r.State();
  const float now = r.Normalized(), prev = before / s.length;
  // The first match in the list wins, so the order made by Parse is the priority.
  for (const Asset::Transition& t : r.asset->transitions) {
    if (t.from >= 0 && t.from != r.state) continue;
    // Without toSelf, an any-state transition whose conditions keep holding would restart its own
    // target on every step.
    if (t.from < 0 && t.to == r.state && !t.toSelf) continue;
    if (t.exitTime) {
      const float e = *t.exitTime;
      bool reached;
      // An exit time of 1 or more, or one in a clip that does not loop, is compared with the
      // running total: 2.5 means halfway through the third loop. Below 1 it is met anew in each
      // loop. With 0.9 and a step from 0.8 to 1.1, the fraction 0.1 is too small, but the loop
      // count rose from 0 to 1, so the point was passed.
      if (!s.loop || e >= 1) reached = now >= e;
      else reached = now - std::floor(now) >= e || std::floor(now) > std::floor(prev);  // every loop
      if (!reached) continue;
    }
    // Starts true, so a transition with no conditions is taken on its exit time alone.
    bool ok = true;
    for (const Asset::Condition& c : t.conditions) {
      switch (c.test) {
        case Asset::Test::Greater:
          ok = r.floats[c.parameter] > c.threshold;
          break;
        case Asset::Test::Less:
          ok = r.floats[c.parameter] < c.threshold;
          break;
        case Asset::Test::Equals:
          ok = r.bools[c.parameter] == c.value;
          break;
        case Asset::Test::Trigger:
          ok = r.bools[c.parameter];
          break;
      }
      if (!ok) break;
    }
    if (ok) return &t;
  }
  return nullptr;
}

// Fires the events whose time lies in (from, to], both in unwrapped seconds
// of the state; a looping clip repeats its events on every loop.
void Animator::Runtime::FireEvents(float from, float to) {
  Runtime& r = *this;
  const int state = r.state;
  const Asset::State& s = r.State();
  if (s.events.empty()) return;
  const float len = s.length;
  // Example: a looping 2 second clip with an event at 0.5, stepped from 1.5 to 4.6, tries loops 0
  // to 2, hence times 0.5, 2.5 and 4.5, and fires the last two. The inner max handles the start of
  // -1 that EnterState passes.
  const int firstLoop = s.loop ? std::max(0, static_cast<int>(std::floor(std::max(from, 0.0f) / len))) : 0;
  const int lastLoop = s.loop ? static_cast<int>(std::floor(to / len)) : 0;
  // When the step spans more loops than the cap allows, the oldest ones are skipped.
  for (int loop = std::max(firstLoop, lastLoop - MAX_LOOPS_PER_FRAME); loop <= lastLoop; ++loop) {
    for (const Asset::Event& e : s.events) {
      const float at = loop * len + e.time;
      // Open at the start and closed at the end, so an event exactly on the border of two steps
      // fires in the first one only.
      if (at <= from || at > to) continue;
      CallEvent(e);
      // The remaining events belong to a state that has been left.
      if (r.state != state) return;
    }
  }
}

void Animator::Runtime::CallEvent(const Asset::Event& e) {
  Runtime& r = *this;
  using T = ComponentDescription::ArgType;
  bool heard = false;
  // By handle: an event may remove components from the object.
  std::vector<Ref<Component>> targets;
  for (auto& c : self.GetSceneObject().GetAllComponents()) targets.emplace_back(c.get());
  for (auto& ref : targets) {
    Component* c = ref.Get();
    if (!c || !c->IsEnabled()) continue;
    const ComponentDescription::Operation* op = c->GetDescription().FindOperation(e.operation);
    if (!op) continue;
    // Set before the argument check, so a misfit is not reported a second time as an operation
    // nobody has.
    heard = true;
    ComponentDescription::Argument arg = e.argument;
    // An operation without an argument accepts any event. A whole number may go to a float
    // operation because ParseEvent stored it in both i and f, so changing the type below is
    // enough.
    const bool fits = op->arg == e.argType || op->arg == T::None || (op->arg == T::Float && e.argType == T::Int);
    if (!fits) {
      ReportOnce("animation event '" + e.operation + "' of state '" + r.State().name + "' on '" +
                 self.GetSceneObject().GetName() + "': the argument does not fit " + c->GetTypeName() + "." +
                 e.operation);
      continue;
    }
    arg.type = op->arg;
    self.GetEngine().Invoke(*c, e.operation.c_str(), [&] { op->invoke(*c, arg); });
  }
  if (!heard) {
    ReportOnce("animation event '" + e.operation + "' of state '" + r.State().name + "' on '" +
               self.GetSceneObject().GetName() + "': no component has that operation");
  }
}

SceneObject* Animator::Runtime::TrackTarget(const Asset::Track& t) const {
  // A track without a target has an empty path and so moves the animator's own object. A missing
  // name on the way gives null.
  SceneObject* o = &self.GetSceneObject();
  for (auto& name : t.path)
    if (!(o = o->FindChild(name))) return nullptr;
  return o;
}

void Animator::Runtime::ApplyPose() {
  Runtime& r = *this;
  const Asset::State& s = r.State();
  float t = r.time;
  // At exactly its length a looping clip is back at its start, while any other clip holds its end
  // pose from then on.
  if (s.loop) t = std::fmod(t, s.length);
  else t = std::min(t, s.length);
  for (const Asset::Track& track : s.tracks) {
    SceneObject* target = TrackTarget(track);
    if (!target) {
      ReportOnce("animation state '" + s.name + "' on '" + self.GetSceneObject().GetName() +
                 "': no child object at the track's target");
      continue;
    }
    // The last key at or before t, and the one after it.
    size_t k = 0;
    while (k + 1 < track.keys.size() && track.keys[k + 1].time <= t) ++k;
    const Asset::Key& a = track.keys[k];
    const Asset::Key& b = k + 1 < track.keys.size() ? track.keys[k + 1] : a;
    // With keys at 1 and 3 seconds, t = 1.5 gives 0.25. Before the first key the clamp gives 0,
    // and after the last key b is a, so the nearest key's value is held at both ends.
    const float u = b.time > a.time ? std::clamp((t - a.time) / (b.time - a.time), 0.0f, 1.0f) : 0.0f;
    switch (track.property) {
      case Asset::Property::Sprite:
        // Sprites do not blend: the earlier key's sprite shows until the next key's time.
        // Components whose type has no applier are passed over.
        for (auto& c : target->GetAllComponents())
          if (auto* apply = AnimationTrackTargets::FindSpriteApplier(c->GetTypeName())) (*apply)(*c, a.sprite);
        break;
      case Asset::Property::Opacity: {
        const float opacity = Lerp(a.value.x, b.value.x, u);
        for (auto& c : target->GetAllComponents())
          if (auto* apply = AnimationTrackTargets::FindOpacityApplier(c->GetTypeName())) (*apply)(*c, opacity);
        break;
      }
      case Asset::Property::Position:
      case Asset::Property::Scale: {
        const bool position = track.property == Asset::Property::Position;
        // Starts from the present vector so that a track with two-number keys leaves z as it is.
        Vec3 v = position ? target->GetLocalPosition() : target->GetLocalScale();
        v.x = Lerp(a.value.x, b.value.x, u);
        v.y = Lerp(a.value.y, b.value.y, u);
        if (a.components == 3) v.z = Lerp(a.value.z, b.value.z, u);
        if (position) target->SetLocalPosition(v);
        else target->SetLocalScale(v);
        break;
      }
    }
  }
}

}  // namespace engine
