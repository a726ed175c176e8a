#pragma once
#include "Helpers/OverlapTracker.hpp"
#include "engine/Core/ComponentDescription.hpp"

// Notes in the log that the character reached an exit.
class DoorEndLevel : public engine::Component {
  WARPLING_COMPONENT(DoorEndLevel)
 public:
  void OnTriggerEnter(const engine::TriggerContact& contact) override;
  void OnTriggerExit(const engine::TriggerContact& contact) override;

 private:
  OverlapTracker inside_;
};
