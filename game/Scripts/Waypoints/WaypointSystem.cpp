/*
 * Registers this mover's bus, fields and operation, with its behaviour inherited from
 * WaypointStepper.
 */
#include "Waypoints/WaypointSystem.hpp"

#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(WaypointSystem) {
  // The derived class name is needed in these pointers, as C++ refuses protected members named
  // through the base.
  d.Inject("eventDispatcherService", &WaypointSystem::eventDispatcherService)
      .Field("speed", &WaypointSystem::speed)
      .Field("waypoints", &WaypointSystem::waypoints)
      .Field("objectToMove", &WaypointSystem::objectToMove)
      .Field("interruptorToInteract", &WaypointSystem::interruptorToInteract)
      .Operation("EnableElevatorMovement", &WaypointSystem::EnableElevatorMovement);
}
