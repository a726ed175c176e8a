#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;

// Turns every named sound request into a PlaySfxEvent on the scene's bus;
// the persistent SfxSubscriber plays it. Every caller passes the default volume.
class SfxService : public CustomBehaviour {
  WARPLING_COMPONENT(SfxService)
 public:
  void PlayJumpAudio(float volume = 0.5f);
  void PlayTeleporterTransitionAudio(float volume = 0.3f);
  void PlayTeleporterInstantiateAudio(float volume = 0.2f);
  void PlayLandingAudio(float volume = 0.6f);
  void PlayEndDoorAudio(float volume = 0.5f);
  void PlayTrampolineAudio(float volume = 0.5f);
  void PlayDiamondAudio(float volume = 0.3f);
  void PlayDiamondDoorAudio(float volume = 0.3f);
  void PlayDiamondOpenAudio(float volume = 0.5f);
  void PlayDiamondSuccessAudio(float volume = 0.5f);
  void PlayDiamondFailAudio(float volume = 0.5f);
  void PlayButtonPressedAudio(float volume = 0.3f);
  void PlayButtonReleasedAudio(float volume = 0.3f);
  void PlayDeathPlayerdAudio(float volume = 0.5f);

 private:
  void Play(const std::string& sfxName, float volume);

  engine::Ref<EventDispatcherService> eventDispatcherService;
};
