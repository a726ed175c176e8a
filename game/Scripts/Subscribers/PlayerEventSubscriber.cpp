/*
 * Answers the character's two ground events: both spawn dust at the player's dust spawner, and
 * touching the ground also plays the landing sound. The listeners are added in OnStart, so earlier
 * events go unanswered.
 */
#include "Subscribers/PlayerEventSubscriber.hpp"

#include "EventSystem/Event/PlayerEvent/PlayerLeaveGroundEvent.hpp"
#include "EventSystem/Event/PlayerEvent/PlayerStartTouchGroundEvent.hpp"
#include "Services/EffectService.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Services/PlayerService.hpp"
#include "Services/SfxService.hpp"

WARPLING_REGISTER(PlayerEventSubscriber) {
  d.Inject("eventDispatcherService", &PlayerEventSubscriber::eventDispatcherService);
  d.Inject("effectService", &PlayerEventSubscriber::effectService);
  d.Inject("playerService", &PlayerEventSubscriber::playerService);
  d.Inject("sfxService", &PlayerEventSubscriber::sfxService);
}

void PlayerEventSubscriber::OnStart() {
  eventDispatcherService->AddEventListener(this, &PlayerEventSubscriber::OnPlayerStartTouchGround);
  eventDispatcherService->AddEventListener(this, &PlayerEventSubscriber::OnPlayerLeaveGround);
}

void PlayerEventSubscriber::SpawnDust() {
  // No player, or a player without a dust handler, means no spawner and no dust; the landing sound
  // plays regardless.
  if (auto* spawner = playerService->GetDustSpawnerObject()) {
    const engine::Vec3 p = spawner->GetPosition();
    // Just x and y are passed on, and the spawner's z is dropped.
    effectService->InstantiateDustEffect({p.x, p.y});
  }
}

void PlayerEventSubscriber::OnPlayerStartTouchGround(const PlayerStartTouchGroundEvent&) {
  SpawnDust();
  // The volume is given explicitly, so the default in the sound table plays no part here.
  sfxService->PlayLandingAudio(LANDING_AUDIO_VOLUME);
}

// The jump sound comes from the movement itself.
void PlayerEventSubscriber::OnPlayerLeaveGround(const PlayerLeaveGroundEvent&) { SpawnDust(); }
