#include "engine/Core/Time.hpp"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double unscaledDt) {
  // A stall (a breakpoint, a slow load) must not turn into a burst of steps.
  unscaledDt = std::clamp(unscaledDt, 0.0, 0.25);
  unscaledDeltaTime_ = static_cast<float>(unscaledDt);
  const double scaled = unscaledDt * timeScale_ * speed_;
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;
  unscaledTime_ += unscaledDt;
  accumulator_ += scaled;
  ++frameCount_;
}

int Time::TakePhysicsSteps() {
  int steps = 0;
  while (accumulator_ + 1e-9 >= PHYSICS_STEP && steps < MAX_STEPS_PER_FRAME) {
    accumulator_ -= PHYSICS_STEP;
    ++steps;
  }
  if (steps == MAX_STEPS_PER_FRAME) accumulator_ = std::min(accumulator_, static_cast<double>(PHYSICS_STEP));
  if (accumulator_ < 0) accumulator_ = 0;
  return steps;
}

}  // namespace engine
