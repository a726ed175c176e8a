#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "Helpers/OverlapTracker.hpp"
#include "engine/Core/ComponentDescription.hpp"

namespace engine { class Animator; }
class EventDispatcherService;

// A pressure button that shows its state through the animation bool "isEnable".
class ButtonInterruptorV2 : public CustomBehaviour {
  WARPLING_COMPONENT(ButtonInterruptorV2)
 public:
  void OnStart() override;
  void OnTriggerEnter(const engine::TriggerContact& contact) override;
  void OnTriggerExit(const engine::TriggerContact& contact) override;
  int GetInteractionCount() const { return interactionCount; }

 private:
  engine::Ref<EventDispatcherService> eventDispatcherService;
  int interactionCount = 0;
  engine::Ref<engine::Animator> animator;
  OverlapTracker inside_;
};
