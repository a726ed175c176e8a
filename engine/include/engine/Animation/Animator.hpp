#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Core/ComponentDescription.hpp"

namespace engine {

struct AnimatorControllerAsset;

// A controller by name (assets/animations/NAME.json).
struct AnimatorControllerRef {
  const AnimatorControllerAsset* asset = nullptr;
  explicit operator bool() const { return asset != nullptr; }
};
template <> struct FieldCodec<AnimatorControllerRef> {
  static void Read(const FieldReader& r, AnimatorControllerRef& v);
};

// Runs an animation controller: float, bool and trigger parameters; states
// that play clips (sprite frames, opacity, position, scale); transitions on
// conditions and on the end of a clip; events at a clip time that call a
// named operation of a component on the same object. Advances on game time.
class Animator : public Component {
  WARPLING_COMPONENT(Animator)
 public:
  void SetFloat(const std::string& name, float value);
  void SetBool(const std::string& name, bool value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  float GetFloat(const std::string& name) const;
  bool GetBool(const std::string& name) const;
  // The current state's name ("" before the first update).
  const std::string& GetCurrentStateName() const;
  bool IsInState(const std::string& name) const { return GetCurrentStateName() == name; }
  // Time in the current state, in clip lengths (1 = one play of the clip).
  float GetNormalizedTime() const;

  // The controller this animator runs (set from the scene file).
  AnimatorControllerRef GetController() const { return controller; }

  void OnStart() override;
  void OnAttach() override;
  void OnDetach() override;
  Animator();
  ~Animator() override;

  // Animation-module side: advance by dt seconds of game time.
  void Advance(float dt);

 private:
  AnimatorControllerRef controller;
  float speed = 1;
  struct Runtime;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace engine
