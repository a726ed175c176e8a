/*
 * Declares a component that moves one object round a list of waypoints, keeping its place as an
 * index and a Ref to the current goal.
 */
#pragma once
#include <vector>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

// Runs its object round the loop of waypoints without pausing.
class WheelSpikyWaypointSystem : public CustomBehaviour {
  WARPLING_COMPONENT(WheelSpikyWaypointSystem)
 public:
  void OnStart() override;
  void OnPhysicsStep() override;
  int GetDestPoint() const { return destPoint; }

 private:
  float speed = 2;
  // Visited in list order; an empty list leaves the object still.
  std::vector<engine::Ref<engine::SceneObject>> waypoints;
  engine::Ref<engine::SceneObject> objectToMove;
  engine::Ref<engine::SceneObject> target;
  // Index of target in waypoints; the two must change together.
  int destPoint = 0;
};
