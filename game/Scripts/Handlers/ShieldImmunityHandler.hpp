#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "Helpers/OverlapTracker.hpp"
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Core/Routine.hpp"

namespace engine {
class SpriteRenderer;
}
class EventDispatcherService;

// The shield item: touching it grants the immunity; the item is spent for
// 3 s, then announces the end of the shield and comes back.
class ShieldImmunityHandler : public CustomBehaviour {
  WARPLING_COMPONENT(ShieldImmunityHandler)
 public:
  static constexpr float RELOAD_TIME = 3.0f;

  bool IsAvailable() const { return enable; }
  engine::Routine ReloadShielImmunity();

  void OnTriggerEnter(const engine::TriggerContact& contact) override;
  void OnTriggerExit(const engine::TriggerContact& contact) override;

 private:
  void SetSpriteShown(bool shown);

  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<engine::SpriteRenderer> sprite;
  bool enable = true;
  OverlapTracker inside_;
};
