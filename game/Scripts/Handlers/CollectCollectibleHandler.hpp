#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "Helpers/OverlapTracker.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EffectService;
class SfxService;
class EventDispatcherService;

// The level's collectible: taken by the player, it tells the level and goes.
class CollectCollectibleHandler : public CustomBehaviour {
  WARPLING_COMPONENT(CollectCollectibleHandler)
 public:
  void OnTriggerEnter(const engine::TriggerContact& contact) override;

 private:
  engine::Ref<EffectService> effectService;
  engine::Ref<SfxService> sfxService;
  engine::Ref<EventDispatcherService> eventDispatcherService;
  bool taken_ = false;
  OverlapTracker inside_;
};
