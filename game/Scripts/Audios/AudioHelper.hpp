#pragma once
#include <string>

namespace engine {
class SettingsStore;
}

// The persisted music and sound-effect switches, both on until switched off,
// and their volumes (0..100 in steps of 10, full until set). A switch that is
// off is silent whatever its volume.
class AudioHelper {
 public:
  static inline const std::string MUSIC_IS_ENABLE = "music_is_enable";
  static inline const std::string SFX_IS_ENABLE = "sfx_is_enable";
  static inline const std::string MUSIC_VOLUME = "music_volume";
  static inline const std::string SFX_VOLUME = "sfx_volume";
  static constexpr int VOLUME_STEP = 10, VOLUME_FULL = 100;

  static bool IsMusicEnable(engine::SettingsStore& settings);
  static bool IsSfxEnable(engine::SettingsStore& settings);
  static void SetMusicEnable(engine::SettingsStore& settings, bool musicEnable);
  static void SetSfxEnable(engine::SettingsStore& settings, bool sfxEnable);
  // A stored volume out of range or off the steps (an edited settings file)
  // reads as the nearest step.
  static int MusicVolume(engine::SettingsStore& settings);
  static int SfxVolume(engine::SettingsStore& settings);
  static void SetMusicVolume(engine::SettingsStore& settings, int volume);
  static void SetSfxVolume(engine::SettingsStore& settings, int volume);
  // The share of its design volume a sound plays at.
  static float MusicScale(engine::SettingsStore& settings) { return MusicVolume(settings) / float(VOLUME_FULL); }
  static float SfxScale(engine::SettingsStore& settings) { return SfxVolume(settings) / float(VOLUME_FULL); }
};
