#pragma once
#include "Waypoints/WaypointStepper.hpp"
#include "engine/Core/ComponentDescription.hpp"

// An elevator: each press of its button carries the object one waypoint on.
class ElevatorSystem : public WaypointStepper {
  WARPLING_COMPONENT(ElevatorSystem)
};
