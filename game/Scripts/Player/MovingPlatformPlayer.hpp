#pragma once
#include "Helpers/OverlapTracker.hpp"
#include "engine/Core/ComponentDescription.hpp"

// Carries the character whose feet stand in this object's volume.
class MovingPlatformPlayer : public engine::Component {
  WARPLING_COMPONENT(MovingPlatformPlayer)
 public:
  void OnTriggerEnter(const engine::TriggerContact& contact) override;
  void OnTriggerExit(const engine::TriggerContact& contact) override;

 private:
  OverlapTracker inside_;  // a carrier may have more than one volume
};
