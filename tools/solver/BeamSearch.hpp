#pragma once
#include <functional>
#include <string>
#include <vector>

#include "CheckpointEvaluator.hpp"
#include "InputPlan.hpp"
#include "Outcome.hpp"

namespace solver {

struct SearchLimits {
  long maxFrames = 3600;  // of input
  double seconds = 300;   // wall-clock budget
  int beamWidth = 24;
  bool teleporter = true;  // try C taps
};

struct SearchResult {
  bool found = false;
  InputPlan plan;
  Outcome outcome;  // of the plan found, else of the best run seen
  long candidates = 0;
  int depth = 0;
  double seconds = 0;
};

// Beam search over plans, a segment at a time: every plan of the beam is
// extended by every segment, runs that die or fail are dropped, runs ending
// in the same place and motion are merged, and the best by waypoints reached
// then distance to the next one make the next beam.
class BeamSearch {
 public:
  BeamSearch(CheckpointEvaluator& evaluator, SearchLimits limits);
  SearchResult Run(const std::function<void(const std::string&)>& progress = {});

  static std::vector<Segment> Moves(bool teleporter);
  // True if `a` is the better run to keep.
  static bool Better(const Outcome& a, const Outcome& b);

 private:
  CheckpointEvaluator& evaluator_;
  SearchLimits limits_;
};

}  // namespace solver
