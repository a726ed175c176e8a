#pragma once
#include "Waypoints/WaypointStepper.hpp"
#include "engine/Core/ComponentDescription.hpp"

// A waypoint mover started by its button: one waypoint per press, like ElevatorSystem.
class WaypointSystem : public WaypointStepper {
  WARPLING_COMPONENT(WaypointSystem)
};
