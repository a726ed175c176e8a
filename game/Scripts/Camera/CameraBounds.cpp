/*
 * Computes the rectangle a camera may show and fits a view into it. FitFactor gives the shrink for
 * a view's half extents; Clamp then places the centre and expects extents already shrunk, as it
 * only centres a view that is too large.
 */
#include "Camera/CameraBounds.hpp"

#include <algorithm>

#include "engine/Core/Engine.hpp"
#include "engine/World/Tilemap.hpp"

std::optional<CameraBounds> CameraBounds::FromTilemaps(engine::Engine& engine) {
  std::optional<CameraBounds> out;
  for (engine::Tilemap* map : engine.FindObjectsOfType<engine::Tilemap>()) {
    if (map->Width() == 0 || map->Height() == 0) continue;
    const float half = map->CellSize() / 2;
    const engine::Vec2 first = map->CellCenter(0, 0), last = map->CellCenter(map->Width() - 1, map->Height() - 1);
    // Cell centres are half a cell short of the edge: centres 0.5 to 9.5 with cell size 1 give 0
    // to 10.
    const CameraBounds b{{std::min(first.x, last.x) - half, std::min(first.y, last.y) - half},
                         {std::max(first.x, last.x) + half, std::max(first.y, last.y) + half}};
    if (!out) {
      out = b;
      continue;
    }
    out->min = {std::min(out->min.x, b.min.x), std::min(out->min.y, b.min.y)};
    out->max = {std::max(out->max.x, b.max.x), std::max(out->max.y, b.max.y)};
  }
  return out;
}

// The tighter axis decides: half extents (8, 4.5) in a 12 by 9 area give min(1, 12/16, 9/9) =
// 0.75.
float CameraBounds::FitFactor(engine::Vec2 halfExtents) const {
  float f = 1;
  if (halfExtents.x > 0) f = std::min(f, Width() / (2 * halfExtents.x));
  if (halfExtents.y > 0) f = std::min(f, Height() / (2 * halfExtents.y));
  return std::max(f, 0.0f);
}

engine::Vec2 CameraBounds::Clamp(engine::Vec2 centre, engine::Vec2 halfExtents) const {
  auto axis = [](float c, float lo, float hi, float half) {
    if (hi - lo <= 2 * half) return (lo + hi) / 2;  // no room: the middle
    return std::clamp(c, lo + half, hi - half);
  };
  return {axis(centre.x, min.x, max.x, halfExtents.x), axis(centre.y, min.y, max.y, halfExtents.y)};
}
