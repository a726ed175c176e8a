/*
 * Turns a sideways finger stroke into a page-switch event by pairing each pointer's Down with its
 * Up. Nothing is judged until the finger lifts, and each finger is tracked separately.
 */
#include "Handlers/LevelMenuSwipeHandler.hpp"

#include <cmath>

#include "EventSystem/Event/UI/LevelMenu/SwitchLevelPressed.hpp"
#include "Services/EventDispatcherService.hpp"
#include "engine/Core/Engine.hpp"

namespace {
// Of the window's width: a sweep this long, and twice as wide as it is tall.
constexpr float SWIPE_SHARE = 0.12f;
}  // namespace

WARPLING_REGISTER(LevelMenuSwipeHandler) {
  d.Inject("eventDispatcherService", &LevelMenuSwipeHandler::eventDispatcherService);
}

void LevelMenuSwipeHandler::OnUpdate() {
  const float width = GetInput().WindowSize().x;
  for (const engine::PointerAction& a : GetInput().PointerActions()) {
    if (a.pointer == engine::PointerAction::MOUSE) continue;
    if (a.kind == engine::PointerAction::Kind::Down) downAt_[a.pointer] = a.position;
    if (a.kind != engine::PointerAction::Kind::Up) continue;
    auto it = downAt_.find(a.pointer);
    if (it == downAt_.end()) continue;
    const engine::Vec2 d = a.position - it->second;
    // Forgotten whether or not the stroke counts, so one Down serves one Up.
    downAt_.erase(it);
    // In a window 1000 wide the least sweep is 120: (-150, 60) passes and sends 1, (-150, 80) is
    // too steep.
    if (std::fabs(d.x) >= SWIPE_SHARE * width && std::fabs(d.x) >= 2 * std::fabs(d.y))
      eventDispatcherService->DispatchEvent(SwitchLevelPressed(d.x < 0 ? 1 : -1));
  }
}
