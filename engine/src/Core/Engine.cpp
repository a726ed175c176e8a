/*
 * Creates, runs and removes the game's objects and components, with RunFrame fixing the order of
 * work within a frame. A component is attached, created and enabled when its object comes to life,
 * then queued for OnStart; the per-frame callbacks pass over it until it has started. Callback
 * lists, queued starts and routines hold pointers to components, so removal has to clear all
 * three. Destroy therefore marks and queues, and ApplyDeferredRemovals does the removing near the
 * end of the frame.
 */
#include "engine/Core/Engine.hpp"

#include <algorithm>

#include "LoadContext.hpp"
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Core/Module.hpp"

namespace engine {

namespace {
// Lower executionOrder first, then the older component: order -10 created second still runs before
// order 0 created first. The callback lists are kept sorted by this rule, and the binary searches
// that insert into them depend on it.
bool RunsBefore(const Component* a, const Component* b) {
  const int oa = a->GetDescription().executionOrder, ob = b->GetDescription().executionOrder;
  if (oa != ob) return oa < ob;
  return a->CreationSequence() < b->CreationSequence();
}

// The values index lists_ and KIND_NAMES, and Attach fills its wants array in the same order, so
// all of them must change together.
enum Kind { UPDATE = 0, PHYSICS = 1, LATE = 2 };
constexpr const char* KIND_NAMES[] = {"OnUpdate", "OnPhysicsStep", "OnLateUpdate"};
}  // namespace

// The sort is stable, so modules with equal order stay in the order they registered. The Engine
// constructor makes them in this order, and each frame calls them in it.
ModuleRegistration::ModuleRegistration(int order, Factory factory) {
  auto& all = All();
  all.emplace_back(order, std::move(factory));
  std::stable_sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.first < b.first; });
}

// A static inside the function is built on first use, so registrations made by other static
// initialisers find it ready whichever of them runs first.
std::vector<std::pair<int, ModuleRegistration::Factory>>& ModuleRegistration::All() {
  static std::vector<std::pair<int, Factory>> all;
  return all;
}

#ifndef WARPLING_VERSION
#define WARPLING_VERSION "0.0.0"
#endif
const char* Engine::Version() { return WARPLING_VERSION; }

Engine::Engine(EngineOptions options) : options_(std::move(options)), scenes_(*this) {
  random_.Seed(options_.seed);
  log_.SetClock([this] { return time_.UnscaledTimeSinceStart(); });
  input_.SetWindowSize({static_cast<float>(options_.windowWidth), static_cast<float>(options_.windowHeight)});
  settings_ = std::make_unique<SettingsStore>(
      options_.dataDir.empty() ? std::filesystem::path{} : options_.dataDir / "settings.json", &log_);
  assets_ = std::make_unique<Assets>(options_.assetsDir);
  // Holds what KeepAcrossLoads moves out of the active scene; InstallScene leaves it alone.
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
  activeScene_ = std::make_unique<Scene>(*this, "");
  // Made last, so a factory given the engine finds settings, assets and both scenes in place.
  for (auto& [order, factory] : ModuleRegistration::All()) modules_.push_back(factory(*this));
}

Engine::~Engine() {
  // Objects go first: their components detach from the modules. All are
  // marked like any removal first, so subsystems tell nobody about them.
  for (Scene* scene : {activeScene_.get(), persistent_.get()})
    for (auto* r : scene->RootObjects()) r->destroyScheduled_ = true;
  for (Scene* scene : {activeScene_.get(), persistent_.get()}) {
    // A copy to walk, since DestroyNow takes objects out of the scene as it goes.
    auto roots = scene->RootObjects();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyNow(*it);
  }
  // Routines go before the modules, which are then popped from the back, the reverse of the order
  // they were made in.
  routines_.clear();
  while (!modules_.empty()) modules_.pop_back();
}

// For the text "bad index" the log reads "bad index [Mover.OnUpdate on 'Player']"; the object part
// is left out when the component has no owner.
void Engine::ReportCallbackError(Component& component, const char* callback, const std::string& what) {
  std::string where = component.GetTypeName() + "." + callback;
  if (component.owner_) where += " on '" + component.owner_->GetName() + "'";
  log_.Error(what + " [" + where + "]");
}

// ---------------------------------------------------------------- objects

SceneObject* Engine::CreateObject(const std::string& name, SceneObject* parent) {
  Scene& scene = parent ? parent->GetScene() : *activeScene_;
  auto object = std::unique_ptr<SceneObject>(new SceneObject());
  SceneObject* raw = object.get();
  raw->name_ = name;
  raw->scene_ = &scene;
  raw->instanceId_ = NextInstanceId();
  // Live from the start, so ComponentAdded brings a component to life as soon as it is added.
  // Spawned objects become live in Activate, once the whole template is built.
  raw->live_ = true;
  // Appending the newest id keeps the list in ascending order, which ForEachObject's merge needs.
  scene.objects_.push_back(std::move(object));
  if (parent) raw->SetParent(parent, false);
  return raw;
}

SceneObject* Engine::Spawn(const TemplateRef& templ, Vec3 position, SceneObject* parent) {
  if (!templ) throw std::logic_error("Spawn: no template given");
  // What the running callback's object was spawned from, nearest first.
  std::shared_ptr<const SceneObject::SpawnLineage> from;
  // The search climbs the parents, so a plain child of a spawned object counts as part of that
  // spawn. Outside a callback there is no lineage and the spawn begins a new one.
  if (running_ && running_->owner_)
    for (const SceneObject* o = running_->owner_; o && !from; o = o->GetParent()) from = o->lineage_;
  const std::string& name = templ.asset->name;
  // Stops templates that would spawn each other without end. If a copy of A spawned B and that B
  // now asks for A, the lineage is B, then A; the match on A gives the chain "A -> B -> A". The
  // check comes before building, so nothing has to be undone.
  for (auto* l = from.get(); l; l = l->from.get())
    if (l->templ == name) {
      std::string chain = name;
      for (auto* c = from.get(); c != l->from.get(); c = c->from.get()) chain = c->templ + " -> " + chain;
      throw LoadError(templ.asset->file + ": a copy of template '" + name + "' would spawn another (" + chain +
                      "); refused");
    }
  SceneBuilder builder(*this, parent ? parent->GetScene() : *activeScene_);
  SceneObject* root = builder.BuildTemplate(*templ.asset, position, parent);
  // Set before Activate, because an OnCreate run there may spawn in turn and needs this lineage to
  // be checked against.
  root->lineage_ = std::make_shared<const SceneObject::SpawnLineage>(SceneObject::SpawnLineage{name, from});
  Activate(builder.Built());
  return root;
}

// For decoration the game can do without: a full scene gives a warning and null, and so does a
// missing template, without the warning. Callers must expect null. Errors of other kinds still
// reach them.
SceneObject* Engine::SpawnEffect(const TemplateRef& templ, Vec3 position) {
  if (!templ) return nullptr;
  try {
    return Spawn(templ, position);
  } catch (const SceneFullError&) {
    log_.Warning("No room for the effect '" + templ.asset->name + "': the scene holds the " +
                 std::to_string(MAX_SCENE_OBJECTS) + " objects it may; the effect is left out");
    return nullptr;
  }
}

SceneObject* Engine::Spawn(const std::string& templateName, Vec3 position, SceneObject* parent) {
  return Spawn(TemplateRef{&assets_->GetTemplate(templateName)}, position, parent);
}

// The object stays in its scene until the queue is worked off, so pointers to it hold for the rest
// of the running callback. The mark makes a second call do nothing.
void Engine::Destroy(SceneObject* object) {
  if (!object || object->destroyScheduled_) return;
  object->destroyScheduled_ = true;
  doomedObjects_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyScheduled_) return;
  component->destroyScheduled_ = true;
  doomedComponents_.emplace_back(component);
}

void Engine::KeepAcrossLoads(SceneObject* object) {
  if (!object) return;
  // The parent stays behind in the old scene, so the object has to leave it first.
  if (object->parent_) object->SetParent(nullptr, true);
  if (&object->GetScene() == persistent_.get()) return;
  std::vector<SceneObject*> subtree{object};
  // The list grows while it is walked, which gathers descendants at every depth; an index survives
  // the growth where an iterator would not.
  for (size_t i = 0; i < subtree.size(); ++i)
    for (auto* c : subtree[i]->children_) subtree.push_back(c);
  Scene& from = object->GetScene();
  for (SceneObject* o : subtree) {
    auto it = std::find_if(from.objects_.begin(), from.objects_.end(), [o](auto& p) { return p.get() == o; });
    if (it == from.objects_.end()) continue;
    auto owned = std::move(*it);
    from.objects_.erase(it);
    o->scene_ = persistent_.get();
    auto& to = persistent_->objects_;
    // Placed by id, not appended, to keep the list ascending: id 5 moved in among 3 and 9 lands
    // between them.
    auto pos = std::upper_bound(to.begin(), to.end(), o->instanceId_,
                                [](uint64_t id, auto& p) { return id < p->instanceId_; });
    to.insert(pos, std::move(owned));
  }
}

void Engine::ForEachObject(const std::function<void(SceneObject&)>& fn) const {
  // Both lists are in ascending instance id; merge them. Collect first, since
  // fn may create objects.
  std::vector<SceneObject*> all;
  auto& a = activeScene_->objects_;
  auto& b = persistent_->objects_;
  all.reserve(a.size() + b.size());
  size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (j >= b.size() || (i < a.size() && a[i]->instanceId_ < b[j]->instanceId_)) all.push_back(a[i++].get());
    else all.push_back(b[j++].get());
  }
  // Objects that fn creates are not visited in this pass. Destroy called from fn leaves the
  // pointers good, as it just queues.
  for (auto* o : all) fn(*o);
}

// Searches the active scene before the persistent one, while FindAllWithTag merges both by id.
// With a persistent match of id 2 and an active one of id 7, this returns 7 but the full list
// begins with 2.
SceneObject* Engine::FindWithTag(const std::string& tag) const {
  for (Scene* scene : {activeScene_.get(), persistent_.get()})
    for (auto& o : scene->objects_)
      if (o->tag_ == tag && o->IsActiveInHierarchy()) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Engine::FindAllWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  ForEachObject([&](SceneObject& o) {
    if (o.tag_ == tag && o.IsActiveInHierarchy()) out.push_back(&o);
  });
  return out;
}

// ---------------------------------------------------------------- lifecycle

void Engine::ComponentAdded(Component& c) {
  c.instanceId_ = NextInstanceId();
  c.sequence_ = NextSequence();
  // Components of an object still being built wait for Activate, and those of an inactive object
  // for its activation.
  if (c.owner_->live_ && c.owner_->IsActiveInHierarchy()) BringToLife(c);
}

// Joins the callback lists it needs and its module (bodies, sprites).
void Engine::Attach(Component& c) {
  if (c.attached_) return;
  c.attached_ = true;
  const auto& d = c.GetDescription();
  const bool wants[3] = {d.hasUpdate, d.hasPhysicsStep, d.hasLateUpdate};
  for (int k = 0; k < 3; ++k) {
    if (!wants[k]) continue;
    auto& list = lists_[k];
    // RunCallbacks is walking the list by index, and an insertion would shift the items under it.
    // It merges these afterwards, so the component joins from the next pass.
    if (list.iterating) list.added.push_back(&c);
    else list.items.insert(std::upper_bound(list.items.begin(), list.items.end(), &c, RunsBefore), &c);
  }
  Invoke(c, "OnAttach", [&] { c.OnAttach(); });
}

// May be called again for the same component: attaching and OnCreate happen once, so a later
// activation comes down to OnEnable.
void Engine::BringToLife(Component& c) {
  Attach(c);
  if (!c.created_) {
    c.created_ = true;
    Invoke(c, "OnCreate", [&] { c.OnCreate(); });
  }
  NotifyEnableState(c);
}

// Compares the state the component should be in with the one it was last told of, so repeated
// calls are harmless and OnEnable and OnDisable alternate.
void Engine::NotifyEnableState(Component& c) {
  if (!c.created_) return;
  const bool should = c.IsActiveAndEnabled();
  if (should == c.enableNotified_) return;
  // Recorded before the callback, so that a component disabling itself inside OnEnable gets its
  // OnDisable from the nested call.
  c.enableNotified_ = should;
  if (should) {
    Invoke(c, "OnEnable", [&] { c.OnEnable(); });
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      pendingStarts_.push_back(&c);
    }
  } else {
    Invoke(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

void Engine::Activate(const std::vector<SceneObject*>& objects) {
  // The whole batch is live before the first callback, so a component added during one of them is
  // brought to life at once.
  for (auto* o : objects) o->live_ = true;
  std::vector<Component*> order;
  for (auto* o : objects) {
    if (!o->IsActiveInHierarchy()) continue;
    for (auto& c : o->components_) order.push_back(c.get());
  }
  // Engine components (bodies, sprites) exist before any creation callback.
  for (auto* c : order) Attach(*c);
  std::stable_sort(order.begin(), order.end(), RunsBefore);
  // Refs rather than pointers, because a callback may remove a component that comes later in the
  // list.
  std::vector<Ref<Component>> refs(order.begin(), order.end());
  for (auto& r : refs)
    if (Component* c = r.Get()) BringToLife(*c);
}

void Engine::ObjectActivationChanged(SceneObject& object) {
  std::vector<SceneObject*> subtree{&object};
  for (size_t i = 0; i < subtree.size(); ++i)
    for (auto* c : subtree[i]->children_) subtree.push_back(c);
  if (object.IsActiveInHierarchy()) {
    std::vector<Component*> order;
    // A descendant that is switched off itself stays asleep when its parent wakes.
    for (auto* o : subtree)
      if (o->IsActiveInHierarchy())
        for (auto& c : o->components_) order.push_back(c.get());
    std::stable_sort(order.begin(), order.end(), RunsBefore);
    std::vector<Ref<Component>> refs(order.begin(), order.end());
    for (auto& r : refs)
      if (Component* c = r.Get()) BringToLife(*c);
  } else {
    for (auto* o : subtree)
      for (auto& c : o->components_) {
        NotifyEnableState(*c);
        // Deactivating the object ends its routines for good; disabling a single component leaves
        // them running.
        StopRoutines(*c);
      }
  }
}

void Engine::ComponentEnabledChanged(Component& c) {
  if (c.enabled_ && c.owner_->IsActiveInHierarchy() && !c.created_) BringToLife(c);
  else NotifyEnableState(c);
}

void Engine::FlushPendingStarts() {
  // Loops because an OnStart may enable or create components, whose own starts then run in this
  // same call.
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> batch;
    std::stable_sort(pendingStarts_.begin(), pendingStarts_.end(), RunsBefore);
    for (auto* c : pendingStarts_) batch.emplace_back(c);
    pendingStarts_.clear();
    for (auto& r : batch) {
      Component* c = r.Get();
      if (!c) continue;
      // Cleared even if the start is skipped below, so a component disabled while it waited is
      // queued again when next enabled.
      c->startQueued_ = false;
      if (c->started_ || !c->IsActiveAndEnabled()) continue;
      c->started_ = true;
      Invoke(*c, "OnStart", [&] { c->OnStart(); });
    }
  }
}

void Engine::RunCallbacks(int kind) {
  auto& list = lists_[kind];
  list.iterating = true;
  // The count holds for the whole pass: additions go to list.added, and removals blank their slot
  // instead of erasing it, hence the null check below.
  const size_t n = list.items.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list.items[i];
    if (!c || !c->started_ || !c->IsActiveAndEnabled()) continue;
    switch (kind) {
      case UPDATE:
        Invoke(*c, KIND_NAMES[kind], [c] { c->OnUpdate(); });
        break;
      case PHYSICS:
        Invoke(*c, KIND_NAMES[kind], [c] { c->OnPhysicsStep(); });
        break;
      default:
        Invoke(*c, KIND_NAMES[kind], [c] { c->OnLateUpdate(); });
        break;
    }
  }
  list.iterating = false;
  if (list.dirty) {
    list.items.erase(std::remove(list.items.begin(), list.items.end(), nullptr), list.items.end());
    list.dirty = false;
  }
  for (Component* c : list.added)
    if (c) list.items.insert(std::upper_bound(list.items.begin(), list.items.end(), c, RunsBefore), c);
  list.added.clear();
}

// ---------------------------------------------------------------- routines

void Engine::StartRoutine(Component& owner, Routine routine) {
  if (!routine.Valid()) return;
  auto entry = std::make_unique<RoutineEntry>();
  entry->owner = &owner;
  entry->routine = std::move(routine);
  // The entry is held by pointer, so this stays valid if the routine starts another one and the
  // vector grows. The first stretch runs right here, not on the next frame.
  RoutineEntry* e = entry.get();
  routines_.push_back(std::move(entry));
  Resume(*e, time_.TimeSinceStart(), time_.FrameCount());
}

// Runs a routine to its next wait; a throw is logged and ends it.
void Engine::Resume(RoutineEntry& e, double now, long frame) {
  bool failed = false;
  Invoke(*e.owner, "routine", [&] {
    try {
      e.routine.Resume();
    } catch (...) {
      // Noted here and thrown on, so that the error is still reported while the entry can be
      // marked dead afterwards.
      failed = true;
      throw;
    }
  });
  if (failed || e.routine.Done()) {
    e.dead = true;
    return;
  }
  e.suspendedFrame = frame;
  e.waitUntil = now + e.routine.WaitSecondsValue();
}

// Marks without erasing, since the caller may itself be running inside a routine from this list.
void Engine::StopRoutines(Component& owner) {
  for (auto& e : routines_)
    if (e->owner == &owner) e->dead = true;
}

void Engine::RunRoutines() {
  // Routines started during the loop have already run to their first wait in StartRoutine and are
  // left for a later frame.
  const size_t n = routines_.size();
  const double now = time_.TimeSinceStart();
  const long frame = time_.FrameCount();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry* e = routines_[i].get();
    // Resumes a routine at most once a frame; one started in this frame's OnUpdate waits for the
    // next.
    if (e->dead || frame <= e->suspendedFrame) continue;
    const auto kind = e->routine.Waiting();
    // The small margin absorbs rounding in the summed time: at 2.49999999 a wait until 2.5 ends
    // now rather than a frame late.
    if (kind == Routine::WaitKind::Seconds && now + 1e-7 < e->waitUntil) continue;
    Resume(*e, now, frame);
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& e) { return e->dead; }), routines_.end());
}

// ---------------------------------------------------------------- removal

void Engine::DestroyComponentNow(Component* c) {
  for (auto& list : lists_) {
    for (auto& item : list.items)
      if (item == c) {
        // Blanked first and erased below when no pass is walking the list; otherwise RunCallbacks
        // compacts it at its end.
        item = nullptr;
        list.dirty = true;
      }
    for (auto& item : list.added)
      if (item == c) item = nullptr;
    if (!list.iterating && list.dirty) {
      list.items.erase(std::remove(list.items.begin(), list.items.end(), nullptr), list.items.end());
      list.dirty = false;
    }
  }
  pendingStarts_.erase(std::remove(pendingStarts_.begin(), pendingStarts_.end(), c), pendingStarts_.end());
  StopRoutines(*c);
  if (c->enableNotified_) {
    c->enableNotified_ = false;
    Invoke(*c, "OnDisable", [&] { c->OnDisable(); });
  }
  // Each closing callback is sent only if its opening step took place: a component that was
  // attached but not created gets OnDetach alone.
  if (c->created_) Invoke(*c, "OnDestroy", [&] { c->OnDestroy(); });
  if (c->attached_) Invoke(*c, "OnDetach", [&] { c->OnDetach(); });
  auto& comps = c->owner_->components_;
  auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
  if (it != comps.end()) {
    // Moved out of the list before the erase, so the component is freed once the list is whole
    // again. After this the caller's pointer is dead.
    auto doomed = std::move(*it);
    comps.erase(it);
  }
}

// Children go before their parent and components before their object, the last of each first. The
// loops look at the list afresh each time, since every call shortens it.
void Engine::DestroyNow(SceneObject* object) {
  while (!object->children_.empty()) DestroyNow(object->children_.back());
  while (!object->components_.empty()) DestroyComponentNow(object->components_.back().get());
  if (object->parent_) {
    auto& siblings = object->parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
    object->parent_ = nullptr;
  }
  auto& objects = object->scene_->objects_;
  auto it = std::find_if(objects.begin(), objects.end(), [object](auto& p) { return p.get() == object; });
  if (it != objects.end()) {
    auto doomed = std::move(*it);
    objects.erase(it);
  }
}

// Each pass takes the queues away before working on them, so a Destroy made from OnDestroy lands
// in a fresh queue and gets its own pass. Something already gone, such as a child removed with its
// parent, gives an empty Ref and is skipped.
void Engine::ApplyDeferredRemovals() {
  while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
    auto components = std::move(doomedComponents_);
    doomedComponents_.clear();
    for (auto& r : components)
      if (Component* c = r.Get()) DestroyComponentNow(c);
    auto objects = std::move(doomedObjects_);
    doomedObjects_.clear();
    for (auto& r : objects)
      if (SceneObject* o = r.Get()) DestroyNow(o);
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& e) { return e->dead; }), routines_.end());
}

// ---------------------------------------------------------------- scenes

void Engine::InstallScene(std::unique_ptr<Scene> scene) {
  auto roots = activeScene_->RootObjects();
  // Marked before the first teardown, so a Destroy call on one of these roots from a callback does
  // nothing.
  for (auto* r : roots) r->destroyScheduled_ = true;
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyNow(*it);
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& e) { return e->dead; }), routines_.end());
  doomedObjects_.clear();
  doomedComponents_.clear();
  activeScene_ = std::move(scene);
}

// ---------------------------------------------------------------- frame

void Engine::RunFrame(double unscaledDt) {
  inFrame_ = true;
  time_.BeginFrame(unscaledDt);
  input_.BeginFrame(time_.UnscaledDeltaTime());
  // Fills in this frame's input before the axes are updated from it below.
  if (inputSource_) inputSource_(input_);
  if (lifecycle_.HasPending()) {
    // Before the axes settle, so this very frame sees every key let go.
    if (lifecycle_.PendingPause()) input_.ReleaseAll();
    lifecycle_.Deliver([this](const std::string& message) { log_.Error(message); });
  }
  input_.UpdateAxes(time_.UnscaledDeltaTime());
  // Progress that could not be saved is tried again now and then, not only
  // with the next change (which may never come).
  settings_->RetryFailedSave(time_.UnscaledTimeSinceStart());
  // First-enabled callbacks before the interface acts on this frame's
  // input: a button submitted in a scene's first frame finds its scene set up.
  FlushPendingStarts();
  for (auto& m : modules_) m->BeginFrame();
  // Again, for whatever the modules enabled or created in BeginFrame, so that it has started
  // before physics and OnUpdate.
  FlushPendingStarts();
  const int steps = time_.TakePhysicsSteps();
  for (int s = 0; s < steps; ++s) {
    time_.SetInPhysicsStep(true);
    FlushPendingStarts();
    // Before the modules step, so what OnPhysicsStep changes counts in this same step. With no
    // step due, neither runs this frame.
    RunCallbacks(PHYSICS);
    for (auto& m : modules_) m->PhysicsStep(Time::PHYSICS_STEP);
    time_.SetInPhysicsStep(false);
  }
  FlushPendingStarts();
  RunCallbacks(UPDATE);
  RunRoutines();
  for (auto& m : modules_) m->Animate(time_.FrameDeltaTime());
  // After routines and animation, so OnLateUpdate sees where they left things, and before Draw, so
  // its changes show this frame.
  RunCallbacks(LATE);
  for (auto& m : modules_) m->Draw();
  // Waits until callbacks and drawing are over, so an object destroyed in OnUpdate is still there
  // for both.
  ApplyDeferredRemovals();
  for (auto& m : modules_) m->EndFrame();
  // A scene change tears down the old objects, so it comes after the frame's last callback pass
  // and the modules' EndFrame.
  scenes_.ApplyPendingActivation();
  log_.FlushRepeats();
  inFrame_ = false;
}

}  // namespace engine
