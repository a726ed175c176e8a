/*
 * Defines one method for each sound in the table that has an operation; each hands its sound's
 * name and the volume to Play, which dispatches them as a PlaySfxEvent.
 */
#include "Services/SfxService.hpp"

#include "EventSystem/Event/Audios/PlaySfxEvent.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Subscribers/SfxSubscriber.hpp"

WARPLING_REGISTER(SfxService) { d.Inject("eventDispatcherService", &SfxService::eventDispatcherService); }

void SfxService::Play(const std::string& sfxName, float volume) {
  eventDispatcherService->DispatchEvent(PlaySfxEvent(sfxName, volume));
}

#define WARPLING_SFX_OPERATION(constant, name, operation, defaultVolume) \
  void SfxService::operation(float volume) { Play(SfxSubscriber::constant, volume); }
// Rows without an operation expand to nothing and so get no method.
#define WARPLING_SFX_NO_OPERATION(constant, name, defaultVolume)
WARPLING_SFX_TABLE(WARPLING_SFX_OPERATION, WARPLING_SFX_NO_OPERATION)
#undef WARPLING_SFX_OPERATION
#undef WARPLING_SFX_NO_OPERATION
