#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "Helpers/OverlapTracker.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;

// Announces the player entering and leaving a zone where no teleporter can be placed.
class NoTeleporterZone : public CustomBehaviour {
  WARPLING_COMPONENT(NoTeleporterZone)
 public:
  void OnTriggerEnter(const engine::TriggerContact& contact) override;
  void OnTriggerExit(const engine::TriggerContact& contact) override;

 private:
  engine::Ref<EventDispatcherService> eventDispatcherService;
  OverlapTracker inside_;
};
