/*
 * Moves an object through a list of waypoints in order, one physics step at a time, and starts
 * again at the first after the last.
 */
#include "Systems/WheelSpikyWaypointSystem.hpp"

#include "engine/Core/Time.hpp"

WARPLING_REGISTER(WheelSpikyWaypointSystem) {
  d.Field("speed", &WheelSpikyWaypointSystem::speed)
      .Field("waypoints", &WheelSpikyWaypointSystem::waypoints)
      .Field("objectToMove", &WheelSpikyWaypointSystem::objectToMove);
}

void WheelSpikyWaypointSystem::OnStart() {
  destPoint = 0;
  target = waypoints.empty() ? nullptr : waypoints[0];
}

void WheelSpikyWaypointSystem::OnPhysicsStep() {
  if (!objectToMove || !target || waypoints.empty()) return;
  const engine::Vec3 goal = target->GetPosition();
  const engine::Vec3 moved = engine::StepTowards(objectToMove->GetPosition(), goal, speed, GetTime().FixedDeltaTime());
  objectToMove->SetPosition(moved);
  // Being within 0.03 counts as arrival, so the step need not land exactly on the goal.
  if (engine::Vec3::Distance(moved, goal) < 0.03f) {
    // With three waypoints the index runs 0, 1, 2, 0. The list is known not to be empty here, so
    // the modulo has a valid divisor.
    destPoint = (destPoint + 1) % static_cast<int>(waypoints.size());
    target = waypoints[static_cast<size_t>(destPoint)];
  }
}
