/*
 * Keeps no state of its own: each call goes to the SettingsStore it is given, switches by way of
 * PrefsCustom and volumes as integers that pass through Step on reading and on writing alike.
 */
#include "Audios/AudioHelper.hpp"

#include <algorithm>

#include "Helpers/PrefsCustom.hpp"
#include "engine/Core/SettingsStore.hpp"

namespace {
// Clamps first, then rounds to the nearest step by adding half a step before the integer division:
// 44 becomes 49 / 10 * 10 = 40, 45 becomes 50. The clamp keeps the result in range, so 250 gives
// 100 and -5 gives 0.
int Step(int64_t volume) {
  const int64_t clamped = std::clamp<int64_t>(volume, 0, AudioHelper::VOLUME_FULL);
  return static_cast<int>((clamped + AudioHelper::VOLUME_STEP / 2) / AudioHelper::VOLUME_STEP *
                          AudioHelper::VOLUME_STEP);
}
}  // namespace

bool AudioHelper::IsMusicEnable(engine::SettingsStore& settings) {
  return PrefsCustom::GetBool(settings, MUSIC_IS_ENABLE, true);
}
bool AudioHelper::IsSfxEnable(engine::SettingsStore& settings) {
  return PrefsCustom::GetBool(settings, SFX_IS_ENABLE, true);
}
void AudioHelper::SetMusicEnable(engine::SettingsStore& settings, bool musicEnable) {
  PrefsCustom::SetBool(settings, MUSIC_IS_ENABLE, musicEnable);
}
void AudioHelper::SetSfxEnable(engine::SettingsStore& settings, bool sfxEnable) {
  PrefsCustom::SetBool(settings, SFX_IS_ENABLE, sfxEnable);
}
int AudioHelper::MusicVolume(engine::SettingsStore& settings) {
  return Step(settings.GetInt(MUSIC_VOLUME, VOLUME_FULL));
}
int AudioHelper::SfxVolume(engine::SettingsStore& settings) { return Step(settings.GetInt(SFX_VOLUME, VOLUME_FULL)); }
void AudioHelper::SetMusicVolume(engine::SettingsStore& settings, int volume) {
  settings.SetInt(MUSIC_VOLUME, Step(volume));
}
void AudioHelper::SetSfxVolume(engine::SettingsStore& settings, int volume) {
  settings.SetInt(SFX_VOLUME, Step(volume));
}
