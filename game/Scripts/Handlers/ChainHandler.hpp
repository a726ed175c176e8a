#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "Helpers/OverlapTracker.hpp"
#include "engine/Core/ComponentDescription.hpp"

class PlayerService;

// A hanging chain that swings away from the character running into it.
class ChainHandler : public CustomBehaviour {
  WARPLING_COMPONENT(ChainHandler)
 public:
  void OnTriggerEnter(const engine::TriggerContact& contact) override;
  void OnTriggerExit(const engine::TriggerContact& contact) override;

 private:
  engine::Ref<PlayerService> playerService;
  OverlapTracker inside_;
};
