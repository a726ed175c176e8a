#pragma once
// Engine-private: an animation controller file (assets/animations/NAME.json)
// as the Animator runs it. Names are resolved to indices at load.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Animation/AnimationTrackTargets.hpp"
#include "engine/Core/ComponentDescription.hpp"

namespace engine {

class Engine;

struct AnimatorControllerAsset {
  enum class ParamType { Float, Bool, Trigger };
  struct Parameter {
    std::string name;
    ParamType type = ParamType::Float;
    float defaultFloat = 0;
    bool defaultBool = false;
  };
  enum class Property { Sprite, Opacity, Position, Scale };
  struct Key {
    float time = 0;
    Vec3 value{};        // opacity in x
    int components = 1;  // 2 for [x, y]: z is left alone
    AnimationSpriteFrame sprite;
  };
  struct Track {
    std::vector<std::string> path;  // child names from the animated object; empty for itself
    Property property = Property::Opacity;
    std::vector<Key> keys;  // by time
  };
  struct Event {
    float time = 0;
    std::string operation;
    ComponentDescription::ArgType argType = ComponentDescription::ArgType::None;
    ComponentDescription::Argument argument;
  };
  struct State {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    float speed = 1;
    std::vector<Track> tracks;
    std::vector<Event> events;  // by time
  };
  enum class Test { Greater, Less, Equals, Trigger };
  struct Condition {
    int parameter = 0;
    Test test = Test::Trigger;
    float threshold = 0;
    bool value = false;
  };
  struct Transition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<Condition> conditions;
    std::optional<float> exitTime;  // in clip lengths
    bool toSelf = false;            // an any-state transition may restart its own target
  };

  std::string name;
  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;  // any-state ones first, then in file order
  int defaultState = 0;

  int FindParameter(const std::string& n) const;
  int FindState(const std::string& n) const;

  // Strict: errors name the file, the state or transition, and the field.
  static AnimatorControllerAsset Load(Engine& engine, const std::filesystem::path& file, const std::string& name,
                                      const std::string& label);
  static AnimatorControllerAsset Parse(Engine& engine, const std::string& json, const std::string& name,
                                       const std::string& label);
};

}  // namespace engine
