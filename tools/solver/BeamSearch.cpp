/*
 * Searches for a sequence of input segments that finishes a level, keeping only the most promising
 * plans at each depth. Each round extends the plans in the beam by all the moves, has the
 * evaluator play them, merges children that ended in nearly the same state, then sorts and cuts
 * the rest to the beam width. It ends when a plan finishes, no plan survives or the time is up.
 */
#include "BeamSearch.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

namespace solver {

namespace {
// Jump held for the whole segment: InputPlan lets go one frame before its end.
constexpr int FULL_JUMP = 1000;

struct Node {
  InputPlan plan;
  Outcome outcome;
};

// Runs that end in the same cell with the same motion and progress play on alike.
std::tuple<int, int, int, int, int> StateKey(const Outcome& o) {
  // Positions are rounded to quarter units and speeds more coarsely, so x 3.05 and 3.10 both give
  // 12 and count as one cell.
  return {o.goalsReached, static_cast<int>(std::lround(o.x * 4)), static_cast<int>(std::lround(o.y * 4)),
          static_cast<int>(std::lround(o.vx)), static_cast<int>(std::lround(o.vy / 2))};
}
}  // namespace

BeamSearch::BeamSearch(CheckpointEvaluator& evaluator, SearchLimits limits) : evaluator_(evaluator), limits_(limits) {}

// Two lengths, three directions and three jumps give 18 moves, or 36 when the teleporter doubles
// them with a tap.
std::vector<Segment> BeamSearch::Moves(bool teleporter) {
  std::vector<Segment> moves;
  for (int frames : {8, 20})
    for (int direction : {1, 0, -1})
      for (int jump : {0, 5, FULL_JUMP})
        for (bool tap : {false, true}) {
          if (tap && !teleporter) continue;
          moves.push_back({direction, frames, jump, tap});
        }
  return moves;
}

// Compares in strict order of weight: finishing, then the earlier end frame among finishers;
// otherwise more goals, less distance and fewer frames. Equal outcomes give false both ways, as
// std::sort requires.
bool BeamSearch::Better(const Outcome& a, const Outcome& b) {
  if (a.finished != b.finished) return a.finished;
  if (a.finished) return a.endFrame < b.endFrame;
  if (a.goalsReached != b.goalsReached) return a.goalsReached > b.goalsReached;
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.frames < b.frames;
}

SearchResult BeamSearch::Run(const std::function<void(const std::string&)>& progress) {
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  const std::vector<Segment> moves = Moves(limits_.teleporter);
  SearchResult result;
  std::vector<Node> beam{Node{}};
  bool haveBest = false;
  while (!beam.empty() && elapsed() < limits_.seconds) {
    std::vector<InputPlan> prefixes;
    for (const Node& n : beam) prefixes.push_back(n.plan);
    // Results are indexed by prefix and then by move, so the beam must keep its order until the
    // loops are done.
    const auto outcomes = evaluator_.Evaluate(prefixes, moves);
    ++result.depth;
    std::map<std::tuple<int, int, int, int, int>, Node> merged;
    for (size_t i = 0; i < beam.size(); ++i)
      for (size_t j = 0; j < moves.size(); ++j) {
        const Outcome& o = outcomes[i][j];
        Node child{beam[i].plan.With(moves[j]), o};
        if (o.finished) {
          if (!result.found || Better(o, result.outcome)) {
            result.found = true;
            result.plan = child.plan;
            result.outcome = o;
          }
          continue;
        }
        if (!o.alive || o.failed || child.plan.Frames() > limits_.maxFrames) continue;
        // Until a plan finishes, the outcome reports the best survivor so far, while the result's
        // plan stays empty.
        if (!haveBest || Better(o, result.outcome)) {
          haveBest = true;
          if (!result.found) result.outcome = o;
        }
        // Of two plans ending in the same cell, the one that took fewer frames is kept.
        auto [it, fresh] = merged.try_emplace(StateKey(o), child);
        if (!fresh && o.frames < it->second.outcome.frames) it->second = child;
      }
    if (result.found) break;
    beam.clear();
    for (auto& [key, node] : merged) beam.push_back(std::move(node));
    std::sort(beam.begin(), beam.end(), [](const Node& a, const Node& b) { return Better(a.outcome, b.outcome); });
    // Cutting after the sort drops the worst plans. The progress line still counts the merged
    // states from before the cut.
    if (beam.size() > static_cast<size_t>(limits_.beamWidth)) beam.resize(limits_.beamWidth);
    if (progress && !beam.empty()) {
      const Outcome& b = beam.front().outcome;
      char line[200];
      std::snprintf(line, sizeof line,
                    "depth %d: %zu states, best %d waypoint(s), %.2f from the next, at (%.2f, %.2f), %.1f s",
                    result.depth, merged.size(), b.goalsReached, b.distance, b.x, b.y, elapsed());
      progress(line);
    }
  }
  result.candidates = evaluator_.Candidates();
  result.seconds = elapsed();
  return result;
}

}  // namespace solver
