/*
 * Records the designed offsets of the control's rectangles at start, then on each update rescales
 * them if the size setting changed and recolours plate and ring by whether the control is held.
 * The scale is applied to the recorded offsets, not the current ones, so repeated changes do not
 * add up.
 */
#include "Handlers/TouchControlLook.hpp"

#include "Handlers/MobileTouchHandler.hpp"
#include "Helpers/TouchControlsOptions.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/UI/Image.hpp"
#include "engine/UI/RectTransform.hpp"

WARPLING_REGISTER(TouchControlLook) {
  d.Field("plate", &TouchControlLook::plate);
  d.Field("ring", &TouchControlLook::ring);
  d.Field("pressedRingColor", &TouchControlLook::pressedRingColor);
}

void TouchControlLook::OnStart() {
  handler_ = GetSceneObject().GetComponent<MobileTouchHandler>();
  // Walks the control's own object and all its descendants; children added later are not recorded
  // and keep their size.
  std::vector<engine::SceneObject*> todo{&GetSceneObject()};
  while (!todo.empty()) {
    engine::SceneObject* o = todo.back();
    todo.pop_back();
    if (auto* r = o->GetComponent<engine::RectTransform>())
      designed_.push_back({r, {r->GetOffsetMin(), r->GetOffsetMax()}});
    for (engine::SceneObject* c : o->GetChildren()) todo.push_back(c);
  }
  OnUpdate();
}

void TouchControlLook::OnUpdate() {
  const auto& settings = GetEngine().GetSettings();
  // Offsets count from the anchors, which sit in the control's screen corner:
  // scaling them grows the control out of that corner.
  if (const int size = TouchControlsOptions::SizePercent(settings); size != appliedSize_) {
    appliedSize_ = size;
    // At size 150 a designed offset of 40 becomes 60, and back at 100 it is 40 again.
    const float k = size / 100.0f;
    for (auto& [rect, offsets] : designed_)
      if (rect) {
        rect->SetOffsetMin(offsets.first * k);
        rect->SetOffsetMax(offsets.second * k);
      }
  }
  const bool held = handler_ && handler_->IsHeld();
  if (plate) {
    engine::Color c = plate->GetColor();
    c.a = held ? 1.0f : TouchControlsOptions::OpacityPercent(settings) / 100.0f;
    plate->SetColor(c);
  }
  if (ring) ring->SetColor(held ? pressedRingColor : engine::Color{});
}
