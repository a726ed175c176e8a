/*
 * Turns the JSON text of a controller into the checked asset that animators play. Parameters are
 * read first, then states with their tracks and events, and transitions last, because these name
 * parameters and states and are stored with their indices. A mistake ends the load with a message
 * that tells its place. Playing therefore relies, without checking again, on tracks that have
 * keys, key times that rise, lengths above zero and indices that exist.
 */
#include "Core/ObjectPath.hpp"
#include "AnimatorControllerAsset.hpp"

#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

#include "Audio/StrictObject.hpp"
#include "Core/LoadContext.hpp"

namespace engine {

namespace {
using Json = nlohmann::json;
using Asset = AnimatorControllerAsset;

// Positions and scales of animated objects stay within a world's size.
constexpr double MAX_VECTOR = 1e6;

// Gives the count of numbers through `components`, since a z of 0 in the result does not tell
// whether z was written. `fail` must not return: the code after each call uses the value as
// checked.
Vec3 ReadVector(const Json& v, int& components, const std::function<void(const std::string&)>& fail) {
  if (!v.is_array() || v.size() < 2 || v.size() > 3) fail("expected [x, y] or [x, y, z]");
  for (auto& n : v)
    if (!n.is_number()) fail("expected [x, y] or [x, y, z]");
    else if (!(std::fabs(n.get<double>()) <= MAX_VECTOR)) fail("numbers must be between -1000000 and 1000000");
  components = static_cast<int>(v.size());
  return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
}

Asset::Track ParseTrack(Engine& engine, const Json& j, float length, const std::string& where) {
  StrictObject o(j, where);
  Asset::Track t;
  const std::string property = o.String("property");
  if (property == "sprite") t.property = Asset::Property::Sprite;
  else if (property == "opacity") t.property = Asset::Property::Opacity;
  else if (property == "position") t.property = Asset::Property::Position;
  else if (property == "scale") t.property = Asset::Property::Scale;
  else o.Fail("property", "unknown property '" + property + "' (sprite, opacity, position or scale)");
  if (o.Has("target")) {
    t.path = SplitPath(o.String("target"));
    for (auto& p : t.path)
      if (p.empty()) o.Fail("target", "expected a child path such as \"Body/Eyes\"");
  }
  const Json& keys = o.Array("keys");
  if (keys.empty()) o.Fail("keys", "a track needs at least one key");
  for (size_t i = 0; i < keys.size(); ++i) {
    auto fail = [&](const std::string& m) { o.Fail("keys", "key " + std::to_string(i) + ": " + m); };
    const Json& k = keys[i];
    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) fail("expected [time, value]");
    Asset::Key key;
    const double time = k[0].get<double>();
    // The slack is for the rounding of length to float: 0.7 becomes about 0.69999999, and a key
    // written at 0.7 must still count as inside. Put as a negated range, the test would refuse a
    // NaN too.
    if (!(time >= 0 && time <= length + 1e-6)) fail("time outside the clip (0 to its length)");
    key.time = static_cast<float>(time);
    // Compared after narrowing, so two times that round to the same float are refused as well.
    // ApplyPose needs rising times to find its pair of keys.
    if (i > 0 && key.time <= t.keys.back().time) fail("keys must go forward in time");
    const Json& v = k[1];
    switch (t.property) {
      case Asset::Property::Sprite:
        if (!v.is_string()) fail("expected a sprite name");
        key.sprite.name = v.get<std::string>();
        // Looked up here once, so a wrong name fails the load instead of showing up in play. With
        // no resolver set, the name passes and the handle stays null.
        if (!AnimationTrackTargets::ResolveSprite(engine, key.sprite.name, key.sprite.handle))
          fail("unknown sprite '" + key.sprite.name + "'");
        break;
      case Asset::Property::Opacity:
        if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= 1)) fail("expected an opacity from 0 to 1");
        key.value.x = static_cast<float>(v.get<double>());
        break;
      default:
        key.value = ReadVector(v, key.components, fail);
        // ApplyPose decides from the earlier key alone whether to write z. In a mixed track, z
        // would blend toward a 0 that nobody wrote.
        if (i > 0 && key.components != t.keys.back().components) fail("every key of a track has as many numbers");
    }
    t.keys.push_back(key);
  }
  o.Finish();
  return t;
}

Asset::Event ParseEvent(const Json& j, float length, const std::string& where) {
  StrictObject o(j, where);
  Asset::Event e;
  const double time = o.Number("time");
  if (!(time >= 0 && time <= length + 1e-6)) o.Fail("time", "outside the clip (0 to its length)");
  e.time = static_cast<float>(time);
  e.operation = o.String("operation");
  if (const Json* a = o.Optional("argument")) {
    using T = ComponentDescription::ArgType;
    if (a->is_boolean()) e.argType = T::Bool, e.argument.b = a->get<bool>();
    else if (a->is_number_integer()) {
      // The JSON library keeps negative and other whole numbers in different types, so each is
      // compared in its own: 3000000000 is refused by the first test, -3000000000 by the second.
      const bool fits = a->is_number_unsigned() ? a->get<uint64_t>() <= INT_MAX
                                                : a->get<int64_t>() >= INT_MIN && a->get<int64_t>() <= INT_MAX;
      if (!fits)
        o.Fail("argument",
               "a whole number must be between " + std::to_string(INT_MIN) + " and " + std::to_string(INT_MAX));
      // Filled in both forms, since the event may reach an operation that takes a float. Large
      // values lose precision there: 16777217 becomes 16777216.
      e.argType = T::Int, e.argument.i = a->get<int>(), e.argument.f = static_cast<float>(e.argument.i);
    } else if (a->is_number()) e.argType = T::Float, e.argument.f = o.FitFloat("argument", a->get<double>());
    else if (a->is_string()) e.argType = T::String, e.argument.s = a->get<std::string>();
    else o.Fail("argument", "expected a bool, number or text");
    e.argument.type = e.argType;
  }
  o.Finish();
  return e;
}

Asset::State ParseState(Engine& engine, const std::string& name, const Json& j, const std::string& where) {
  StrictObject o(j, where);
  Asset::State s;
  s.name = name;
  // Read before tracks and events, whose times are checked against it. The lower bound matters
  // because playing divides by the length.
  s.length = static_cast<float>(o.RequiredNumber("length", 0.001, 3600));
  s.loop = o.Bool("loop", false);
  s.speed = static_cast<float>(o.Number("speed", 1, 0, 100));
  if (o.Has("tracks")) {
    const Json& tracks = o.Array("tracks");
    for (size_t i = 0; i < tracks.size(); ++i)
      s.tracks.push_back(ParseTrack(engine, tracks[i], s.length, where + ": track " + std::to_string(i)));
  }
  if (o.Has("events")) {
    const Json& events = o.Array("events");
    for (size_t i = 0; i < events.size(); ++i)
      s.events.push_back(ParseEvent(events[i], s.length, where + ": event " + std::to_string(i)));
    // FireEvents calls the events of a loop in list order, so they must be sorted by time. The
    // stable sort keeps events of equal time in the order of the file.
    std::stable_sort(s.events.begin(), s.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
  }
  o.Finish();
  return s;
}

Asset::Condition ParseCondition(const Asset& a, const Json& j, const std::string& where) {
  StrictObject o(j, where);
  Asset::Condition c;
  const std::string name = o.String("parameter");
  // Conditions hold an index, not a name, so the parameter list must be complete and keep its
  // order from here on.
  c.parameter = a.FindParameter(name);
  if (c.parameter < 0) o.Fail("parameter", "unknown parameter '" + name + "'");
  const auto type = a.parameters[c.parameter].type;
  const bool greater = o.Has("greater"), less = o.Has("less"), equals = o.Has("equals");
  if (greater + less + equals > 1) o.Fail("a condition tests one thing: \"greater\", \"less\" or \"equals\"");
  if (type == Asset::ParamType::Float) {
    if (!greater && !less) o.Fail("parameter", "'" + name + "' is a float: test it with \"greater\" or \"less\"");
    // Exactly one of the two is present by now, so "not greater" means "less".
    c.test = greater ? Asset::Test::Greater : Asset::Test::Less;
    c.threshold = o.Float(greater ? "greater" : "less");
  } else if (type == Asset::ParamType::Bool) {
    if (!equals) o.Fail("parameter", "'" + name + "' is a bool: test it with \"equals\"");
    c.test = Asset::Test::Equals;
    // The key is known to be present, so the default does not come into play.
    c.value = o.Bool("equals", false);
  } else {
    // A trigger is either set or not, and its mere presence in the condition is the test.
    if (greater || less || equals) o.Fail("parameter", "'" + name + "' is a trigger: it takes no test");
    c.test = Asset::Test::Trigger;
  }
  o.Finish();
  return c;
}
}  // namespace

int Asset::FindParameter(const std::string& n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

int Asset::FindState(const std::string& n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

Asset Asset::Parse(Engine& engine, const std::string& text, const std::string& name, const std::string& label) {
  const Json j = ParseJsonString(text, label);
  Asset a;
  a.name = name;
  StrictObject o(j, label);
  if (o.Has("parameters")) {
    for (auto& [pname, node] : o.Object("parameters").items()) {
      StrictObject p(node, label + ": parameter '" + pname + "'");
      Parameter param;
      param.name = pname;
      const std::string type = p.String("type");
      if (type == "float") {
        param.type = ParamType::Float;
        param.defaultFloat = p.Float("default", 0);
      } else if (type == "bool") {
        param.type = ParamType::Bool;
        param.defaultBool = p.Bool("default", false);
      } else if (type == "trigger") {
        param.type = ParamType::Trigger;
      } else {
        p.Fail("type", "unknown type '" + type + "' (float, bool or trigger)");
      }
      p.Finish();
      a.parameters.push_back(param);
    }
  }
  const Json& states = o.Object("states");
  if (states.empty()) o.Fail("states", "a controller needs at least one state");
  // The library walks an object's members sorted by name, so the indices do not follow the file:
  // "walk" written before "idle" still gives idle 0 and walk 1. This is why the default state has
  // to be named.
  for (auto& [sname, node] : states.items())
    a.states.push_back(ParseState(engine, sname, node, label + ": state '" + sname + "'"));
  const std::string def = o.String("defaultState");
  a.defaultState = a.FindState(def);
  if (a.defaultState < 0) o.Fail("defaultState", "no state named '" + def + "'");

  std::vector<Transition> fromAny, fromState;
  if (o.Has("transitions")) {
    const Json& list = o.Array("transitions");
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string where = label + ": transition " + std::to_string(i);
      StrictObject t(list[i], where);
      Transition tr;
      const std::string from = t.String("from");
      // Tested before the lookup, so a state called "any" can be a target but not a source. The -1
      // stored here is also what FindState returns for a missing name, which is why a miss must
      // fail below.
      if (from == "any") {
        tr.from = -1;
      } else if ((tr.from = a.FindState(from)) < 0) {
        t.Fail("from", "no state named '" + from + "' (or \"any\")");
      }
      const std::string to = t.String("to");
      if ((tr.to = a.FindState(to)) < 0) t.Fail("to", "no state named '" + to + "'");
      // Counted in clip lengths, not seconds: 0.5 in a 2 second clip is reached after 1 second at
      // normal speed.
      if (t.Has("exitTime")) tr.exitTime = static_cast<float>(t.RequiredNumber("exitTime", 0, 1000));
      tr.toSelf = t.Bool("toSelf", false);
      if (t.Has("conditions")) {
        const Json& cs = t.Array("conditions");
        for (size_t c = 0; c < cs.size(); ++c)
          tr.conditions.push_back(ParseCondition(a, cs[c], where + ": condition " + std::to_string(c)));
      }
      // With neither, it would be taken on the very first step in its state.
      if (tr.conditions.empty() && !tr.exitTime) t.Fail("a transition needs \"conditions\" or an \"exitTime\"");
      if (tr.from < 0 && tr.exitTime) t.Fail("exitTime", "a transition from any state has no clip to end");
      t.Finish();
      (tr.from < 0 ? fromAny : fromState).push_back(tr);
    }
  }
  o.Finish();
  a.transitions = fromAny;  // any-state transitions win, as they can interrupt anything
  // Within both groups the order of the file is kept, and it decides which of several matching
  // transitions is taken.
  a.transitions.insert(a.transitions.end(), fromState.begin(), fromState.end());
  return a;
}

Asset Asset::Load(Engine& engine, const std::filesystem::path& file, const std::string& name,
                  const std::string& label) {
  return Parse(engine, ReadAssetFile(file, label), name, label);
}

}  // namespace engine
