#pragma once
#include <cstdint>

#include "engine/Core/Math.hpp"

namespace engine {

// The one seedable source of randomness; same seed, same game.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  float Value();                      // [0, 1], both ends included
  float Range(float min, float max);  // [min, max], closed
  int Range(int min, int max);        // [min, max), half-open; min when empty
  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();
  uint32_t NextU32();

 private:
  uint64_t s_[2];
};

}  // namespace engine
