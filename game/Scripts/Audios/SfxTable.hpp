#pragma once

// Every sound effect of the game, once. A sound is its name constant, its
// name (which is also the SfxSubscriber's clip field and the recipe in
// assets/sounds), the SfxService operation that requests it and that
// operation's default volume. The interface click has no operation: the
// subscriber answers ButtonPressedUIEvent with it at the volume given.
// The subscriber's constants, clip fields, their loading and the name lookup,
// and the service's operations are all made from this table: adding a sound
// is one line here, its recipe and its clip in the subscriber's template.
#define WARPLING_SFX_TABLE(SOUND, UI_SOUND)                                                        \
  SOUND(JUMP_AUDIO, jump, PlayJumpAudio, 0.5f)                                                     \
  SOUND(TELEPORTER_TRANSITION_AUDIO, teleporterTransition, PlayTeleporterTransitionAudio, 0.3f)    \
  SOUND(TELEPORTER_INSTANTIATE_AUDIO, teleporterInstantiate, PlayTeleporterInstantiateAudio, 0.2f) \
  SOUND(LANDING_AUDIO, landing, PlayLandingAudio, 0.6f)                                            \
  SOUND(END_DOOR_AUDIO, endDoor, PlayEndDoorAudio, 0.5f)                                           \
  SOUND(TRAMPOLINE_AUDIO, trampoline, PlayTrampolineAudio, 0.5f)                                   \
  SOUND(DIAMOND_AUDIO, diamond, PlayDiamondAudio, 0.3f)                                            \
  SOUND(DIAMOND_DOOR_AUDIO, diamondDoor, PlayDiamondDoorAudio, 0.3f)                               \
  SOUND(DIAMOND_DOOR_OPEN_AUDIO, diamondDoorOpen, PlayDiamondOpenAudio, 0.5f)                      \
  SOUND(DIAMOND_DOOR_SUCCESS_AUDIO, diamondDoorSuccess, PlayDiamondSuccessAudio, 0.5f)             \
  SOUND(DIAMOND_DOOR_FAIL_AUDIO, diamondDoorFail, PlayDiamondFailAudio, 0.5f)                      \
  SOUND(BUTTON_PRESSED_AUDIO, buttonPressed, PlayButtonPressedAudio, 0.3f)                         \
  SOUND(BUTTON_RELEASED_AUDIO, buttonReleased, PlayButtonReleasedAudio, 0.3f)                      \
  SOUND(DEATH_PLAYER_AUDIO, deathPlayer, PlayDeathPlayerdAudio, 0.5f)                              \
  SOUND(LEVEL_BANNER_AUDIO, levelBanner, PlayLevelBannerAudio, 0.4f)                               \
  SOUND(REFUSED_AUDIO, refused, PlayRefusedAudio, 0.25f)                                           \
  SOUND(SWITCH_TICK_AUDIO, switchTick, PlaySwitchTickAudio, 0.25f)                                 \
  UI_SOUND(BUTTON_PRESSED_UI_AUDIO, buttonPressedUI, 0.3f)
