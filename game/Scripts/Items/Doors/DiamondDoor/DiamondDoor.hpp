#pragma once
#include <algorithm>
#include <optional>
#include <vector>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine {
class SpriteRenderer;
class Animator;
}  // namespace engine
class EventDispatcherService;
class SfxService;
class DiamondItemCatch;

// Counts the scene's caught diamonds and opens at the third; all three must
// come within timeBeforeToTriggerReload of the first, or every diamond returns.
class DiamondDoor : public CustomBehaviour {
  WARPLING_COMPONENT(DiamondDoor)
 public:
  void OnStart() override;
  void OnUpdate() override;
  int GetDiamondCount() const { return diamondCount; }
  bool IsDoorOpen() const { return doorOpen; }
  // Seconds left to catch the rest, while the clock runs (a diamond caught, the door shut).
  std::optional<float> TimeLeft() const {
    if (doorOpen || diamondCount == 0) return std::nullopt;
    return std::max(0.0f, timeBeforeToTriggerReload - reloadTimer);
  }

 private:
  void OnDiamondItemCatch(const DiamondItemCatch&);
  void ShowCount();

  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<SfxService> sfxService;
  int diamondCount = 0;
  float timeBeforeToTriggerReload = 5;
  float reloadTimer = 0;
  bool doorOpen = false;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SpriteRenderer> spriteDisplay;
  std::vector<engine::SpriteRef> doorsDiamond;
};
