#pragma once
#include "engine/Core/ComponentDescription.hpp"

// Carries the character whose feet stand in this object's volume.
class MovingPlatformPlayer : public engine::Component {
  WARPLING_COMPONENT(MovingPlatformPlayer)
 public:
  void OnTriggerEnter(const engine::TriggerContact& contact) override;
  void OnTriggerExit(const engine::TriggerContact& contact) override;
};
