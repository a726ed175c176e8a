/*
 * Computes an element's rectangle in canvas pixels from its nearest ancestor with a RectTransform,
 * recursively and afresh on each call. Nothing is cached, so a moved parent shows at once.
 */
#include "engine/UI/RectTransform.hpp"

#include "UI/UiSystem.hpp"

#include "engine/Core/Engine.hpp"
#include "engine/UI/Canvas.hpp"

namespace engine {

WARPLING_REGISTER(RectTransform) {
  d.Field("anchorMin", &RectTransform::anchorMin);
  d.Field("anchorMax", &RectTransform::anchorMax);
  d.Field("offsetMin", &RectTransform::offsetMin);
  d.Field("offsetMax", &RectTransform::offsetMax);
  d.Field("safeArea", &RectTransform::safeArea);
}

RectTransform::Rect RectTransform::GetRect() const {
  const SceneObject& self = GetSceneObject();
  const Vec2 canvas = UiSystem::CanvasSize(self.GetEngine());
  const Rect screen{0, 0, canvas.x, canvas.y};
  if (self.GetComponent<Canvas>()) return screen;
  // The safe area matters only if no RectTransform stands between here and the canvas; otherwise
  // the loop replaces it.
  Rect parent = safeArea ? UiSystem::SafeRect(self.GetEngine()) : screen;
  for (const SceneObject* o = self.GetParent(); o; o = o->GetParent()) {
    if (o->GetComponent<Canvas>()) break;
    if (const auto* r = o->GetComponent<RectTransform>()) {
      parent = r->GetRect();
      break;
    }
  }
  const Vec3 shift = self.GetLocalPosition();
  // With parent.x 100, parent.w 400, anchor 0.5, offset -50 and shift 10, x0 is 100 + 200 - 50 +
  // 10 = 260.
  const float x0 = parent.x + anchorMin.x * parent.w + offsetMin.x + shift.x;
  const float y0 = parent.y + anchorMin.y * parent.h + offsetMin.y + shift.y;
  const float x1 = parent.x + anchorMax.x * parent.w + offsetMax.x + shift.x;
  const float y1 = parent.y + anchorMax.y * parent.h + offsetMax.y + shift.y;
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
