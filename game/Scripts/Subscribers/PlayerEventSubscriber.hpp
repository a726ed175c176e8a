/*
 * Declares a component that hears ground events on the event bus and answers them through the
 * effect, player and sound services.
 */
#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;
class EffectService;
class PlayerService;
class SfxService;
class PlayerStartTouchGroundEvent;
class PlayerLeaveGroundEvent;

// Turns the character's take-off and landing into dust, and landing into its sound.
class PlayerEventSubscriber : public CustomBehaviour {
  WARPLING_COMPONENT(PlayerEventSubscriber)
 public:
  // Passed to PlayLandingAudio in place of its default argument.
  static constexpr float LANDING_AUDIO_VOLUME = 0.6f;

  void OnStart() override;

 private:
  void OnPlayerStartTouchGround(const PlayerStartTouchGroundEvent& e);
  void OnPlayerLeaveGround(const PlayerLeaveGroundEvent& e);
  // Shared by both handlers; it does nothing when no dust spawner is found.
  void SpawnDust();

  // Filled by injection, which must have happened before OnStart uses the bus.
  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<EffectService> effectService;
  engine::Ref<PlayerService> playerService;
  engine::Ref<SfxService> sfxService;
};
