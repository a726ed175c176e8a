#pragma once
#include <string>

#include "Audios/SfxTable.hpp"
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Audio/AudioClip.hpp"
#include "engine/Audio/AudioSource.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;
class PlaySfxEvent;
class ButtonPressedUIEvent;

// The game's one sound-effect player. It survives scene changes, moves onto
// each new scene's bus after every load and plays the requested clips as
// overlapping one-shots while the sound switch is on.
class SfxSubscriber : public CustomBehaviour {
  WARPLING_COMPONENT(SfxSubscriber)
 public:
  // JUMP_AUDIO = "jump" and so on, one per sound
#define WARPLING_SFX_CONSTANT(constant, name, ...) static inline const std::string constant = #name;
  WARPLING_SFX_TABLE(WARPLING_SFX_CONSTANT, WARPLING_SFX_CONSTANT)
#undef WARPLING_SFX_CONSTANT

  void InitSubscribing();
  void PlaySfx(engine::AudioClipRef customAudioClip, float volume);
  // Only the table's clip fields answer; any other name is an error.
  engine::AudioClipRef GetSfxByName(const std::string& sfxName) const;
  bool CanPlaySfx() const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  void OnPlaySfx(const PlaySfxEvent& playSfxEvent);
  void OnButtonPressedUI(const ButtonPressedUIEvent& buttonPressedUIEvent);

  // One clip field per sound, named as the sound.
#define WARPLING_SFX_CLIP(constant, name, ...) engine::AudioClipRef name;
  WARPLING_SFX_TABLE(WARPLING_SFX_CLIP, WARPLING_SFX_CLIP)
#undef WARPLING_SFX_CLIP
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<EventDispatcherService> eventDispatcherService;

  int sceneLoadedListener = 0;
};
