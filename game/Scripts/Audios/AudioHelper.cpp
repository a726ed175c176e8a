/*
 * Reads and writes the music and sound-effect switches through PrefsCustom, in the store the
 * caller passes. Each getter shares its key with the matching setter and gives true as the
 * default.
 */
#include "Audios/AudioHelper.hpp"

#include "Helpers/PrefsCustom.hpp"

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
