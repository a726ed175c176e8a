/*
 * Listens for UpdateMusicStateEvent from OnStart on and passes each one to MusicService as volume
 * on or volume off. No state is read at start, so this component leaves the volume alone until the
 * first event.
 */
#include "Subscribers/AudioSubscriber.hpp"

#include "EventSystem/Event/Audios/UpdateMusicStateEvent.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Services/MusicService.hpp"

WARPLING_REGISTER(AudioSubscriber) {
  d.Inject("eventDispatcherService", &AudioSubscriber::eventDispatcherService);
  d.Inject("musicService", &AudioSubscriber::musicService);
}

void AudioSubscriber::OnStart() {
  eventDispatcherService->AddEventListener(this, &AudioSubscriber::OnUpdateMusicState);
}

void AudioSubscriber::OnUpdateMusicState(const UpdateMusicStateEvent& updateMusicStateEvent) {
  if (updateMusicStateEvent.IsMusicEnable()) musicService->VolumeOn();
  else musicService->VolumeOff();
}
