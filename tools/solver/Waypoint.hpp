#pragma once
#include <string>

#include "engine/Core/Math.hpp"

namespace solver {

// A place the character must reach: a scene object by name (reached when the
// character comes within `radius` of it, or when it goes away, as a taken
// collectible does) or a fixed point.
struct Waypoint {
  std::string object;  // empty: a point
  engine::Vec2 point;
  float radius = 0.6f;

  // "x,y" is a point, anything else an object name.
  static Waypoint Parse(const std::string& text, float radius);
  std::string Describe() const;
};

}  // namespace solver
