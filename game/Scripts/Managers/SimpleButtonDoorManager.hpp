#pragma once
#include <vector>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;
class InterruptorEnableEvent;
class InterruptorDisableEvent;

// Keeps one door open exactly while its button is held.
class SimpleButtonDoorManager : public CustomBehaviour {
  WARPLING_COMPONENT(SimpleButtonDoorManager)
 public:
  void OnStart() override;

 private:
  void OnInterruptorEnable(const InterruptorEnableEvent& e);
  void OnInterruptorDisable(const InterruptorDisableEvent& e);

  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<engine::SceneObject> interruptorToInteract;
  engine::Ref<engine::SceneObject> doorToActive;
};
