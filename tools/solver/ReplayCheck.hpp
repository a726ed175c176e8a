#pragma once
#include <string>

#include "LevelGoal.hpp"
#include "Simulation.hpp"

namespace solver {

struct CheckReport {
  bool passed = false;
  long nextSceneFrame = -1;  // the frame the next scene loaded, -1 if it never did
  bool collectibleSaved = false;
  std::string summary;
};

// Plays a replay from the start on a fresh data folder, as the headless
// runner does, and checks how the level ends.
class ReplayCheck {
 public:
  // The run lasts until `extraFrames` after the replay's last command.
  static CheckReport Run(SimulationSetup setup, const std::string& script, const LevelGoal& goal,
                         long extraFrames = 300);
};

}  // namespace solver
