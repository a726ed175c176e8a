/*
 * Turns a shield pick-up into a timed state, readable through isPlayerImmune. The event handler
 * raises isEnable and starts three routines that share it: one drops after-images, one waits out
 * the duration and clears the flag, one blinks the sprite. The trail and the blinking stop when
 * they next find the flag down.
 */
#include "Player/PlayerImmunity.hpp"

#include "EventSystem/Event/PlayerEvent/PlayerPickUpShieldEvent.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Services/PlayerService.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Render/SpriteRenderer.hpp"

WARPLING_REGISTER(PlayerImmunity) {
  d.Inject("eventDispatcherService", &PlayerImmunity::eventDispatcherService);
  d.Inject("playerService", &PlayerImmunity::playerService);
  d.Field("playerImmunityTemplate", &PlayerImmunity::playerImmunityTemplate);
}

void PlayerImmunity::OnStart() {
  sprite = GetSceneObject().GetComponentInChildren<engine::SpriteRenderer>();
  eventDispatcherService->AddEventListener(this, &PlayerImmunity::OnPickUpShield);
}

void PlayerImmunity::OnPickUpShield(const PlayerPickUpShieldEvent&) {
  // Raised before the routines start, since the trail's loop ends once it finds the flag down.
  isEnable = true;
  StartRoutine(RunImmunityEffect());
  StartRoutine(StopImmunityEffect());
  StartRoutine(WarnImmunityEnd());
  SetSpriteOpacity(IMMUNE_OPACITY);
}

void PlayerImmunity::SetSpriteOpacity(float alpha) {
  if (auto* playerSprite = playerService->GetPlayerSprite()) {
    engine::Color c = playerSprite->GetColor();
    c.a = alpha;
    playerSprite->SetColor(c);
  }
}

engine::Routine PlayerImmunity::RunImmunityEffect() {
  while (isEnable) {
    co_await engine::WaitSeconds(AFTER_IMAGE_INTERVAL);
    // The wait above comes first, so a turn skipped for lack of a template still pauses.
    if (!playerImmunityTemplate) continue;
    auto* copy = GetEngine().Spawn(playerImmunityTemplate, GetSceneObject().GetPosition());
    if (auto* copySprite = copy->GetComponentInChildren<engine::SpriteRenderer>(); copySprite && sprite) {
      copySprite->SetSprite(sprite->GetSprite());
      copySprite->SetFlipX(sprite->GetFlipX());
    }
    if (sprite) {
      const engine::Vec3 s = sprite->GetSceneObject().GetLocalScale();
      copy->SetLocalScale({AFTER_IMAGE_SCALE * s.x, AFTER_IMAGE_SCALE * s.y, 0});
    }
  }
}

engine::Routine PlayerImmunity::StopImmunityEffect() {
  co_await engine::WaitSeconds(IMMUNITY_DURATION);
  isEnable = false;
  SetSpriteOpacity(1.0f);
}

// Only the look: the end itself stays with StopImmunityEffect's single wait.
engine::Routine PlayerImmunity::WarnImmunityEnd() {
  // 3.0 - 0.5 gives a 2.5 s wait, then opacity alternates 0.25, 0.7, 0.25. The flag is tested
  // before each write, so StopImmunityEffect's full opacity is not overwritten.
  co_await engine::WaitSeconds(IMMUNITY_DURATION - ENDING_TIME);
  for (bool faint = true; isEnable; faint = !faint) {
    SetSpriteOpacity(faint ? ENDING_OPACITY : IMMUNE_OPACITY);
    co_await engine::WaitSeconds(ENDING_BLINK);
  }
}
