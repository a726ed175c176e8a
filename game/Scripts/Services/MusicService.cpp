/*
 * Adjusts the object tagged BackgroundMusic; a scene without one, or an object lacking the
 * component concerned, is passed over without an error.
 */
#include "Services/MusicService.hpp"

#include "Audios/AudioHelper.hpp"
#include "Handlers/BackgroundMusicHandler.hpp"
#include "engine/Audio/AudioSource.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(MusicService) {}

engine::SceneObject* MusicService::GetBackgroundMusic() const { return GetEngine().FindWithTag("BackgroundMusic"); }

void MusicService::VolumeOn() {
  engine::SceneObject* music = GetBackgroundMusic();
  if (!music) return;
  // With a MusicScale of 0.5 the source gets 0.2 * 0.5 = 0.1.
  if (auto* source = music->GetComponent<engine::AudioSource>())
    source->SetVolume(MUSIC_VOLUME * AudioHelper::MusicScale(GetSettings()));
  if (auto* handler = music->GetComponent<BackgroundMusicHandler>()) handler->CheckClipOnSwitch();
}

void MusicService::VolumeOff() {
  engine::SceneObject* music = GetBackgroundMusic();
  if (!music) return;
  if (auto* source = music->GetComponent<engine::AudioSource>()) source->SetVolume(0);
}
