/*
 * Registers the elevator's bus, fields and operation, while the movement itself is inherited from
 * WaypointStepper.
 */
#include "Waypoints/ElevatorSystem.hpp"

#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(ElevatorSystem) {
  // These members are protected in the base, so their addresses have to be taken through
  // ElevatorSystem.
  d.Inject("eventDispatcherService", &ElevatorSystem::eventDispatcherService)
      .Field("speed", &ElevatorSystem::speed)
      .Field("waypoints", &ElevatorSystem::waypoints)
      .Field("objectToMove", &ElevatorSystem::objectToMove)
      .Field("interruptorToInteract", &ElevatorSystem::interruptorToInteract)
      .Operation("EnableElevatorMovement", &ElevatorSystem::EnableElevatorMovement);
}
