#pragma once
#include <string>
#include <vector>

#include "Segment.hpp"

namespace solver {

// A sequence of segments and the runner's input script it stands for.
class InputPlan {
 public:
  InputPlan() = default;
  explicit InputPlan(std::vector<Segment> segments) : segments_(std::move(segments)) {}

  const std::vector<Segment>& Segments() const { return segments_; }
  InputPlan With(const Segment& next) const;
  long Frames() const;

  // "@FRAME key NAME down|up" lines. Keys held across segments stay down; a
  // jump is released at least one frame before the next press, so every jump
  // is a fresh press. With `releaseAtEnd` everything is let go at the end;
  // without, the lines are those every longer plan starting with this one shares.
  std::string ToScript(bool releaseAtEnd = true) const;

 private:
  std::vector<Segment> segments_;
};

}  // namespace solver
