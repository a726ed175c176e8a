#pragma once
#include <vector>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;
class InterruptorEnableEvent;

// A waypoint mover started by its button: one waypoint per press, like ElevatorSystem.
class WaypointSystem : public CustomBehaviour {
  WARPLING_COMPONENT(WaypointSystem)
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
