#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "Helpers/OverlapTracker.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;

// A pressure button held down by the character or by objects tagged "Object":
// pressed by the first to arrive, released when the last leaves.
class ButtonInterruptor : public CustomBehaviour {
  WARPLING_COMPONENT(ButtonInterruptor)
 public:
  void OnTriggerEnter(const engine::TriggerContact& contact) override;
  void OnTriggerExit(const engine::TriggerContact& contact) override;
  int GetInteractionCount() const { return interactionCount; }

 private:
  engine::Ref<EventDispatcherService> eventDispatcherService;
  int interactionCount = 0;
  OverlapTracker inside_;
};
