#pragma once
#include <vector>

#include "LevelGoal.hpp"
#include "Outcome.hpp"
#include "Waypoint.hpp"

namespace solver {

class Simulation;

// Follows one run frame by frame: which waypoints were reached, in order,
// whether the character is still alive, whether the level is beaten.
class Progress {
 public:
  Progress(std::vector<Waypoint> waypoints, LevelGoal goal);
  void Observe(const Simulation& sim);
  bool AllWaypointsReached() const { return outcome_.goalsReached >= static_cast<int>(waypoints_.size()); }
  bool Over() const { return !outcome_.alive || outcome_.failed || outcome_.finished; }
  const Outcome& Current() const { return outcome_; }
  const std::vector<Waypoint>& Waypoints() const { return waypoints_; }

 private:
  std::vector<Waypoint> waypoints_;
  LevelGoal goal_;
  Outcome outcome_;
};

}  // namespace solver
