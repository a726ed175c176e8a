/*
 * Declares the base of the button-driven movers, holding the fields they register and the progress
 * of the current leg.
 */
#pragma once
#include <vector>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/Handle.hpp"
#include "engine/Core/SceneObject.hpp"

class EventDispatcherService;
class InterruptorEnableEvent;

// Carries an object one waypoint on per press of its button, looping.
class WaypointStepper : public CustomBehaviour {
 public:
  void OnStart() override;
  void OnPhysicsStep() override;
  // Starts a leg without the button; a missing object or waypoint is checked for in the physics
  // step.
  void EnableElevatorMovement() { canMove = true; }
  bool CanMove() const { return canMove; }
  int GetDestPoint() const { return destPoint; }

 protected:
  engine::Ref<EventDispatcherService> eventDispatcherService;
  float speed = 2;
  std::vector<engine::Ref<engine::SceneObject>> waypoints;
  engine::Ref<engine::SceneObject> objectToMove;
  // Compared with the object in each event, so other buttons are ignored.
  engine::Ref<engine::SceneObject> interruptorToInteract;

 private:
  void OnInterruptorEnable(const InterruptorEnableEvent& e);

  engine::Ref<engine::SceneObject> target;
  // True from the start of a leg until arrival.
  bool canMove = false;
  int destPoint = 0;
};
