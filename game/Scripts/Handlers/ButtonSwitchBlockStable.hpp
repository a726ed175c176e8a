/*
 * Declares a trigger-driven button that holds the blocks it acts on, two sprites and a renderer
 * for its own look, and a tracker of what overlaps it. Entry and exit each have a handler, so the
 * tracker can hear of both.
 */
#pragma once
#include <vector>

#include "Helpers/OverlapTracker.hpp"
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine {
class SpriteRenderer;
}
class SwitchBlockStable;

// A switch-block button: every entry of the character flips every stable block once.
class ButtonSwitchBlockStable : public engine::Component {
  WARPLING_COMPONENT(ButtonSwitchBlockStable)
 public:
  void OnTriggerEnter(const engine::TriggerContact& contact) override;
  void OnTriggerExit(const engine::TriggerContact& contact) override;

 private:
  engine::SpriteRef disableButton;
  engine::SpriteRef enableButton;
  engine::Ref<engine::SpriteRenderer> spriteDisplay;
  std::vector<engine::Ref<SwitchBlockStable>> switchBlockStables;
  OverlapTracker inside_;
};
