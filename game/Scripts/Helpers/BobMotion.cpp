/*
 * Adds a sine of the clock to the start height; equal frequencies move in phase.
 */
#include "Helpers/BobMotion.hpp"

#include <cmath>

#include "engine/Core/Engine.hpp"

engine::Vec3 BobMotion::BobbedPosition() const {
  const float t = static_cast<float>(GetTime().TimeSinceStart());
  return {startPosition.x, startPosition.y + amplitude * std::sin(t * frequency), startPosition.z};
}
