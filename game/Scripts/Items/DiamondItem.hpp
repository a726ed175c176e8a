#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "Helpers/OverlapTracker.hpp"
#include "engine/Core/ComponentDescription.hpp"

namespace engine {
class SpriteRenderer;
}
class EventDispatcherService;
class SfxService;
class ReloadDiamondDoor;

// A diamond for the diamond doors: hides when the player catches it and comes
// back when a door's collection time runs out.
class DiamondItem : public CustomBehaviour {
  WARPLING_COMPONENT(DiamondItem)
 public:
  void OnStart() override;
  void OnTriggerEnter(const engine::TriggerContact& contact) override;
  void OnTriggerExit(const engine::TriggerContact& contact) override;
  void ReloadDiamond();
  bool IsCatch() const { return isCatch; }

 private:
  void OnReloadDiamondDoor(const ReloadDiamondDoor&) { ReloadDiamond(); }

  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<SfxService> sfxService;
  bool isCatch = false;
  OverlapTracker inside_;
  engine::Ref<engine::SpriteRenderer> spriteDisplay;
};
