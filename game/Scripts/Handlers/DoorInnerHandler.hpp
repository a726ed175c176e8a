#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Animation/Animator.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;

// The exit door: the character's first entry opens it and ends the level.
// It never closes again.
class DoorInnerHandler : public CustomBehaviour {
  WARPLING_COMPONENT(DoorInnerHandler)
 public:
  void OnStart() override;
  void OnTriggerEnter(const engine::TriggerContact& contact) override;

 private:
  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<engine::Animator> animator;
  bool isOpen = false;
};
