#pragma once
#include "Audios/SfxTable.hpp"
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;

// Turns every named sound request into a PlaySfxEvent on the scene's bus;
// the persistent SfxSubscriber plays it. Every caller passes the default volume.
class SfxService : public CustomBehaviour {
  WARPLING_COMPONENT(SfxService)
 public:
  // PlayJumpAudio, PlayTeleporterTransitionAudio, ... PlayDeathPlayerdAudio
#define WARPLING_SFX_OPERATION(constant, name, operation, defaultVolume) void operation(float volume = (defaultVolume));
#define WARPLING_SFX_NO_OPERATION(constant, name, defaultVolume)
  WARPLING_SFX_TABLE(WARPLING_SFX_OPERATION, WARPLING_SFX_NO_OPERATION)
#undef WARPLING_SFX_OPERATION
#undef WARPLING_SFX_NO_OPERATION

 private:
  void Play(const std::string& sfxName, float volume);

  engine::Ref<EventDispatcherService> eventDispatcherService;
};
