#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "Helpers/OverlapTracker.hpp"
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine { class SpriteRenderer; }
class EventDispatcherService;
class SfxService;

// A pressure button with a pressed and a released picture and sound.
class SimpleButtonInterruptor : public CustomBehaviour {
  WARPLING_COMPONENT(SimpleButtonInterruptor)
 public:
  void OnTriggerEnter(const engine::TriggerContact& contact) override;
  void OnTriggerExit(const engine::TriggerContact& contact) override;
  int GetInteractionCount() const { return interactionCount; }

 private:
  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<SfxService> sfxService;
  int interactionCount = 0;
  engine::SpriteRef disableButton;
  engine::SpriteRef enableButton;
  engine::Ref<engine::SpriteRenderer> spriteDisplay;
  OverlapTracker inside_;
};
