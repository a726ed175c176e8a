#pragma once
#include <vector>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;
class InterruptorEnableEvent;
class InterruptorDisableEvent;

// The first level's pair of doors: the left one open and the right one closed
// while the button is held, the reverse while it is up.
class Level1Manager : public CustomBehaviour {
  WARPLING_COMPONENT(Level1Manager)
 public:
  void OnStart() override;

 private:
  void OnInterruptorEnable(const InterruptorEnableEvent& e);
  void OnInterruptorDisable(const InterruptorDisableEvent& e);
  void SetDoors(bool pressed);

  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<engine::SceneObject> interruptorToInteract;
  engine::Ref<engine::SceneObject> leftDoor;
  engine::Ref<engine::SceneObject> rightDoor;
};
