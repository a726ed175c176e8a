#pragma once
#include <string>

// The persisted music and sound-effect switches; both are on until switched off.
class AudioHelper {
 public:
  static inline const std::string MUSIC_IS_ENABLE = "music_is_enable";
  static inline const std::string SFX_IS_ENABLE = "sfx_is_enable";

  static bool IsMusicEnable();
  static bool IsSfxEnable();
  static void SetMusicEnable(bool musicEnable);
  static void SetSfxEnable(bool sfxEnable);
};
