/*
 * Moves an object one leg at a time: a press of the linked button sets canMove, physics steps
 * carry the object, and arrival clears canMove and picks the next waypoint.
 */
#include "Waypoints/WaypointStepper.hpp"

#include "EventSystem/Event/InterruptorEnableEvent.hpp"
#include "Services/EventDispatcherService.hpp"
#include "engine/Core/Time.hpp"

void WaypointStepper::OnStart() {
  // Waypoint 0 is the goal of the first leg, not an assumed starting place.
  destPoint = 0;
  target = waypoints.empty() ? nullptr : waypoints[0];
  eventDispatcherService->AddEventListener(this, &WaypointStepper::OnInterruptorEnable);
}

// Releases are not heard: a press starts one leg, which runs to its end.
void WaypointStepper::OnInterruptorEnable(const InterruptorEnableEvent& e) {
  // A press during a leg is not queued, since canMove is already true.
  if (interruptorToInteract && e.GetSceneObject() == interruptorToInteract.Get()) canMove = true;
}

void WaypointStepper::OnPhysicsStep() {
  if (!canMove || !objectToMove || !target || waypoints.empty()) return;
  const engine::Vec3 goal = target->GetPosition();
  const engine::Vec3 moved = engine::StepTowards(objectToMove->GetPosition(), goal, speed, GetTime().FixedDeltaTime());
  objectToMove->SetPosition(moved);
  if (engine::Vec3::Distance(moved, goal) < 0.03f) {
    canMove = false;
    // The next goal is set now but waits for a press; with three waypoints, 2 is followed by 0.
    destPoint = (destPoint + 1) % static_cast<int>(waypoints.size());
    target = waypoints[static_cast<size_t>(destPoint)];
  }
}
