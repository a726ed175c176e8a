#include "Waypoints/ElevatorSystem.hpp"

#include "EventSystem/Event/InterruptorEnableEvent.hpp"
#include "Services/EventDispatcherService.hpp"
#include "engine/Core/Time.hpp"

WARPLING_REGISTER(ElevatorSystem) {
  d.Inject("eventDispatcherService", &ElevatorSystem::eventDispatcherService)
      .Field("speed", &ElevatorSystem::speed)
      .Field("waypoints", &ElevatorSystem::waypoints)
      .Field("objectToMove", &ElevatorSystem::objectToMove)
      .Field("interruptorToInteract", &ElevatorSystem::interruptorToInteract)
      .Operation("EnableElevatorMovement", &ElevatorSystem::EnableElevatorMovement);
}

void ElevatorSystem::OnStart() {
  destPoint = 0;
  target = waypoints.empty() ? nullptr : waypoints[0];
  eventDispatcherService->AddEventListener(this, &ElevatorSystem::OnInterruptorEnable);
}

// Releases are not heard: a press starts one leg, which runs to its end.
void ElevatorSystem::OnInterruptorEnable(const InterruptorEnableEvent& e) {
  if (interruptorToInteract && e.GetSceneObject() == interruptorToInteract.Get()) canMove = true;
}

void ElevatorSystem::OnPhysicsStep() {
  if (!canMove || !objectToMove || !target || waypoints.empty()) return;
  const engine::Vec3 goal = target->GetPosition();
  const engine::Vec3 moved =
      engine::StepTowards(objectToMove->GetPosition(), goal, speed, GetTime().FixedDeltaTime());
  objectToMove->SetPosition(moved);
  if (engine::Vec3::Distance(moved, goal) < 0.03f) {
    canMove = false;
    destPoint = (destPoint + 1) % static_cast<int>(waypoints.size());
    target = waypoints[static_cast<size_t>(destPoint)];
  }
}
