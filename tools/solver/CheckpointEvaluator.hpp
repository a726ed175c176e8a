#pragma once
#include <memory>
#include <vector>

#include "InputPlan.hpp"
#include "LevelGoal.hpp"
#include "Outcome.hpp"
#include "Simulation.hpp"
#include "Waypoint.hpp"

namespace solver {

// Scores candidate plans on the real game. The level is loaded once and kept
// at its first frame; a worker process forked from it plays a plan's prefix,
// then forks one copy of itself per extension. A fork is a checkpoint: a
// bit-exact copy of the running game, so no candidate pays for the start-up
// or the prefix again. The game runs on one thread with the null backends,
// which is what makes forking it safe.
class CheckpointEvaluator {
 public:
  CheckpointEvaluator(SimulationSetup setup, std::vector<Waypoint> waypoints, LevelGoal goal, int workers,
                      long settleFrames);
  ~CheckpointEvaluator();

  // result[i][j]: prefixes[i] followed by extensions[j]. A run that reaches
  // every waypoint goes on without input for up to `settleFrames` to see the
  // level end.
  std::vector<std::vector<Outcome>> Evaluate(const std::vector<InputPlan>& prefixes,
                                             const std::vector<Segment>& extensions);
  long Candidates() const { return candidates_; }

 private:
  [[noreturn]] void RunWorker(int out, int index, const InputPlan& prefix, const std::vector<Segment>& extensions);

  SimulationSetup setup_;
  std::vector<Waypoint> waypoints_;
  LevelGoal goal_;
  int workers_;
  long settleFrames_;
  long candidates_ = 0;
  std::unique_ptr<Simulation> origin_;  // never run: the state every worker starts from
};

}  // namespace solver
