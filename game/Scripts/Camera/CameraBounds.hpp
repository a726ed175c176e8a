#pragma once
#include <optional>

#include "engine/Core/Math.hpp"

namespace engine {
class Engine;
}

// The part of the world a level's camera may show: what the level says, or
// else the extent of its tile maps. The view is zoomed in until it fits and
// then kept inside, so nothing outside the level is ever on screen.
struct CameraBounds {
  engine::Vec2 min, max;

  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  // The union of every tile map of the scene; none when there is no map.
  static std::optional<CameraBounds> FromTilemaps(engine::Engine& engine);
  // The factor (at most 1) by which a view of the given half extents must
  // shrink to fit inside.
  float FitFactor(engine::Vec2 halfExtents) const;
  // The nearest centre whose view of the given half extents stays inside.
  engine::Vec2 Clamp(engine::Vec2 centre, engine::Vec2 halfExtents) const;
};
