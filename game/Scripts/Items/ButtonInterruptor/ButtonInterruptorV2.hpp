#pragma once
#include "Helpers/PressureButton.hpp"
#include "engine/Core/ComponentDescription.hpp"

namespace engine {
class Animator;
}

// A pressure button that shows its state through the animation bool "isEnable".
class ButtonInterruptorV2 : public PressureButton {
  WARPLING_COMPONENT(ButtonInterruptorV2)
 public:
  void OnStart() override;

 protected:
  void OnPressed() override;
  void OnReleased() override;

 private:
  engine::Ref<engine::Animator> animator;
};
