#pragma once
#include <vector>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;
class InterruptorEnableEvent;

// An elevator: each press of its button carries the object one waypoint on.
class ElevatorSystem : public CustomBehaviour {
  WARPLING_COMPONENT(ElevatorSystem)
 public:
  void OnStart() override;
  void OnPhysicsStep() override;
  void EnableElevatorMovement() { canMove = true; }
  bool CanMove() const { return canMove; }
  int GetDestPoint() const { return destPoint; }

 private:
  void OnInterruptorEnable(const InterruptorEnableEvent& e);

  engine::Ref<EventDispatcherService> eventDispatcherService;
  float speed = 2;
  std::vector<engine::Ref<engine::SceneObject>> waypoints;
  engine::Ref<engine::SceneObject> objectToMove;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<engine::SceneObject> interruptorToInteract;
  bool canMove = false;
  int destPoint = 0;
};
