/*
 * Declares the component that reacts to the player's death, with its count and strengths as
 * constants and its spawn area and template as described fields.
 */
#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/Assets.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;
class CameraService;
class SfxService;
class PlayerDeathEvent;

// The character's own death feedback: sound, shake, bloodshed, then gone.
class PlayerDeathHandler : public CustomBehaviour {
  WARPLING_COMPONENT(PlayerDeathHandler)
 public:
  // How many times instantiateBloodshed runs for one death.
  static constexpr int BLOODSHED_COUNT = 10;
  static constexpr float SHAKE_DURATION = 0.1f;
  static constexpr float SHAKE_MAGNITUDE = 0.2f;
  static constexpr float DEATH_AUDIO_VOLUME = 0.5f;

  // Spawns one object at a random point of the zone.
  void instantiateBloodshed();

  void OnStart() override;

 private:
  void OnPlayerDeath(const PlayerDeathEvent& e);

  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<CameraService> cameraService;
  engine::Ref<SfxService> sfxService;
  // Full width and height, so an offset reaches at most half of each.
  engine::Vec2 instantiationZone{0.8f, 1.0f};
  engine::TemplateRef bloodshedTemplate;
};
