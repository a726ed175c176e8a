/*
 * Merges the rectangles of this object's and its direct children's sprites into one bounding box,
 * worked out anew on each call; deeper descendants are not visited.
 */
#include "Camera/KeepPlayClear.hpp"

#include <algorithm>

#include "engine/Core/SceneObject.hpp"
#include "engine/UI/Image.hpp"

WARPLING_REGISTER(KeepPlayClear) {}

std::optional<engine::RectTransform::Rect> KeepPlayClear::Covered() const {
  std::optional<engine::RectTransform::Rect> out;
  auto add = [&](engine::SceneObject& o) {
    auto* image = o.GetComponent<engine::Image>();
    auto* t = o.GetComponent<engine::RectTransform>();
    if (!image || !t || !image->GetSprite()) return;
    const auto r = t->GetRect();
    if (!out) {
      out = r;
      return;
    }
    const float x0 = std::min(out->x, r.x), y0 = std::min(out->y, r.y);
    // Far edges are compared, not sizes: x 0, w 10 joined with x 20, w 5 gives w 25, gap included.
    const float x1 = std::max(out->x + out->w, r.x + r.w), y1 = std::max(out->y + out->h, r.y + r.h);
    out = engine::RectTransform::Rect{x0, y0, x1 - x0, y1 - y0};
  };
  add(GetSceneObject());
  for (engine::SceneObject* child : GetSceneObject().GetChildren()) add(*child);
  return out;
}
