#pragma once
#include <string>

namespace engine {
class SettingsStore;
}

// The persisted music and sound-effect switches; both are on until switched off.
class AudioHelper {
 public:
  static inline const std::string MUSIC_IS_ENABLE = "music_is_enable";
  static inline const std::string SFX_IS_ENABLE = "sfx_is_enable";

  static bool IsMusicEnable(engine::SettingsStore& settings);
  static bool IsSfxEnable(engine::SettingsStore& settings);
  static void SetMusicEnable(engine::SettingsStore& settings, bool musicEnable);
  static void SetSfxEnable(engine::SettingsStore& settings, bool sfxEnable);
};
