#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/Assets.hpp"
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Core/Routine.hpp"

namespace engine {
class SpriteRenderer;
}
class EventDispatcherService;
class PlayerService;
class PlayerPickUpShieldEvent;

// The shield's immunity: 3 s of semi-transparency and a trail of slightly
// enlarged after-images; for its last half second the character flickers, so
// nobody is caught over spikes by its end. Each pick-up runs its own routines;
// the first one to finish switches the immunity off.
class PlayerImmunity : public CustomBehaviour {
  WARPLING_COMPONENT(PlayerImmunity)
 public:
  static constexpr float IMMUNITY_DURATION = 3.0f;
  static constexpr float AFTER_IMAGE_INTERVAL = 0.1f;
  static constexpr float AFTER_IMAGE_SCALE = 1.1f;
  static constexpr float IMMUNE_OPACITY = 0.7f;
  static constexpr float ENDING_TIME = 0.5f, ENDING_BLINK = 0.1f, ENDING_OPACITY = 0.25f;

  bool isPlayerImmune() const { return isEnable; }
  engine::Routine RunImmunityEffect();
  engine::Routine StopImmunityEffect();
  engine::Routine WarnImmunityEnd();

  void OnStart() override;

 private:
  void OnPickUpShield(const PlayerPickUpShieldEvent& e);
  void SetSpriteOpacity(float alpha);

  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<PlayerService> playerService;
  engine::TemplateRef playerImmunityTemplate;
  engine::Ref<engine::SpriteRenderer> sprite;
  bool isEnable = false;
};
