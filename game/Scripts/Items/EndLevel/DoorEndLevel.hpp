#pragma once
#include "engine/Core/ComponentDescription.hpp"

// Notes in the log, once, that the character reached the exit.
class DoorEndLevel : public engine::Component {
  WARPLING_COMPONENT(DoorEndLevel)
 public:
  void OnTriggerEnter(const engine::TriggerContact& contact) override;

 private:
  bool done_ = false;
};
