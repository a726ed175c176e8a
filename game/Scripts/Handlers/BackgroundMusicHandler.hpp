#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Audio/AudioClip.hpp"
#include "engine/Audio/AudioSource.hpp"
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Core/Routine.hpp"

// The game's one background-music player, kept across scene changes: the
// title theme in the menus and credits (silence there when none is set, and
// always in the start-up scene), each world's theme in its levels (the
// in-game track where a world has none); none is restarted while it stays,
// and every change is cross-faded.
class BackgroundMusicHandler : public CustomBehaviour {
  WARPLING_COMPONENT(BackgroundMusicHandler)
 public:
  static inline const std::string MUSIC_HANDLER_KEY = "music_statut";
  static inline const std::string SFX_HANDLER_KEY = "sfx_statut";
  static const std::vector<std::string>& noSound();
  static const std::vector<std::string>& menuScenes();

  void OnStart() override;

  // Applies the music rule of the active scene.
  void CheckClipOnSwitch();
  // The cross-fade to another clip, when music may play.
  engine::Routine SwitchClip(engine::AudioClipRef audioClip, float duration = 0.2f, float volume = 0.2f);
  void ChangeClipToEmpty(float duration = 1.0f);
  // The theme of a level scene: its world's, else the in-game track.
  engine::AudioClipRef ThemeOf(const std::string& sceneName) const;

 private:
  engine::AudioSource& Source();

  engine::AudioClipRef ingameAudio;
  engine::AudioClipRef menuAudio;
  std::vector<engine::AudioClipRef> worldAudio;  // one theme per world, the first world first
  int32_t levelsPerWorld = 10;
  engine::Ref<engine::AudioSource> audioSource;
};
