#pragma once
#include <vector>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

// Hides the on-screen controls while a keyboard or gamepad is in use and
// shows them again at the next touch: on the desktop they only cover the level.
class OnScreenControlsVisibility : public CustomBehaviour {
  WARPLING_COMPONENT(OnScreenControlsVisibility)
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Apply(bool shown);
  std::vector<engine::Ref<engine::SceneObject>> controls;
  bool shown_ = true;
  int listener_ = 0;
};
