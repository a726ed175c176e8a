/*
 * Answers pointer questions from the current input. IsObjectTouched asks the interface for the
 * hits under each touch, then under the mouse, and compares names; IsScreenTouched looks at no
 * object.
 */
#include "Helpers/TouchHitTest.hpp"

#include <algorithm>

#include "engine/Core/Engine.hpp"
#include "engine/UI/UiModule.hpp"

namespace {
bool HitsName(engine::UiModule& ui, engine::Vec2 at, const std::string& objectName) {
  const auto hits = ui.RaycastAll(at);
  // A match at any depth counts, not just the topmost hit.
  return std::any_of(hits.begin(), hits.end(),
                     [&](const engine::SceneObject* o) { return o->GetName() == objectName; });
}
}  // namespace

bool TouchHitTest::IsObjectTouched(engine::Engine& engine, const std::string& objectName) {
  auto* ui = engine.FindModule<engine::UiModule>();
  if (!ui) return false;
  const engine::InputState& input = engine.GetInput();
  for (const engine::Touch& touch : input.Touches())
    if (HitsName(*ui, touch.position, objectName)) return true;
  // A click that went down and up between two frames still pressed.
  return (input.GetMouseButton(0) || input.GetMouseButtonDown(0)) && HitsName(*ui, input.MousePosition(), objectName);
}

// Works without an interface module, since it tests only for a held button or a touch.
bool TouchHitTest::IsScreenTouched(engine::Engine& engine) {
  const engine::InputState& input = engine.GetInput();
  return input.GetMouseButton(0) || input.TouchCount() > 0;
}
