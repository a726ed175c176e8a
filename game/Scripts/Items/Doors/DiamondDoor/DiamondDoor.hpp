#pragma once
#include <vector>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine { class SpriteRenderer; class Animator; }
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
