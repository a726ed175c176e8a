#pragma once
#include <string>
#include <vector>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Audio/AudioClip.hpp"
#include "engine/Audio/AudioSource.hpp"
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Core/Routine.hpp"

// The game's one background-music player, kept across scene changes: silence
// in the menus and credits, the in-game track in the levels (never
// restarted from one level to the next), cross-faded on every change.
class BackgroundMusicHandler : public CustomBehaviour {
  WARPLING_COMPONENT(BackgroundMusicHandler)
 public:
  static inline const std::string MUSIC_HANDLER_KEY = "music_statut";
  static inline const std::string SFX_HANDLER_KEY = "sfx_statut";
  static const std::vector<std::string>& noSound();

  void OnStart() override;

  // Applies the music rule of the active scene.
  void CheckClipOnSwitch();
  // The cross-fade to another clip, when music may play.
  engine::Routine SwitchClip(engine::AudioClipRef audioClip, float duration = 0.2f, float volume = 0.2f);
  void ChangeClipToEmpty(float duration = 1.0f);

 private:
  engine::AudioSource& Source();

  engine::AudioClipRef ingameAudio;
  engine::Ref<engine::AudioSource> audioSource;
};
