#pragma once
#include <string>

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
  static inline const std::string JUMP_AUDIO = "jump";
  static inline const std::string TELEPORTER_TRANSITION_AUDIO = "teleporterTransition";
  static inline const std::string TELEPORTER_INSTANTIATE_AUDIO = "teleporterInstantiate";
  static inline const std::string LANDING_AUDIO = "landing";
  static inline const std::string END_DOOR_AUDIO = "endDoor";
  static inline const std::string TRAMPOLINE_AUDIO = "trampoline";
  static inline const std::string DIAMOND_AUDIO = "diamond";
  static inline const std::string DIAMOND_DOOR_AUDIO = "diamondDoor";
  static inline const std::string DIAMOND_DOOR_OPEN_AUDIO = "diamondDoorOpen";
  static inline const std::string DIAMOND_DOOR_SUCCESS_AUDIO = "diamondDoorSuccess";
  static inline const std::string DIAMOND_DOOR_FAIL_AUDIO = "diamondDoorFail";
  static inline const std::string BUTTON_PRESSED_AUDIO = "buttonPressed";
  static inline const std::string BUTTON_RELEASED_AUDIO = "buttonReleased";
  static inline const std::string DEATH_PLAYER_AUDIO = "deathPlayer";
  static inline const std::string BUTTON_PRESSED_UI_AUDIO = "buttonPressedUI";

  void InitSubscribing();
  void PlaySfx(engine::AudioClipRef customAudioClip, float volume);
  // Only the fifteen clip fields answer; any other name is an error.
  engine::AudioClipRef GetSfxByName(const std::string& sfxName) const;
  bool CanPlaySfx() const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  void OnPlaySfx(const PlaySfxEvent& playSfxEvent);
  void OnButtonPressedUI(const ButtonPressedUIEvent& buttonPressedUIEvent);

  engine::AudioClipRef jump;
  engine::AudioClipRef teleporterTransition;
  engine::AudioClipRef teleporterInstantiate;
  engine::AudioClipRef landing;
  engine::AudioClipRef endDoor;
  engine::AudioClipRef trampoline;
  engine::AudioClipRef diamond;
  engine::AudioClipRef diamondDoor;
  engine::AudioClipRef diamondDoorOpen;
  engine::AudioClipRef diamondDoorSuccess;
  engine::AudioClipRef diamondDoorFail;
  engine::AudioClipRef buttonPressed;
  engine::AudioClipRef buttonReleased;
  engine::AudioClipRef deathPlayer;
  engine::AudioClipRef buttonPressedUI;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<EventDispatcherService> eventDispatcherService;

  int sceneLoadedListener = 0;
};
