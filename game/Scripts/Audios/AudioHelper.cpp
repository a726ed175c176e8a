#include "Audios/AudioHelper.hpp"

#include "Helpers/PrefsCustom.hpp"

bool AudioHelper::IsMusicEnable() { return PrefsCustom::GetBool(MUSIC_IS_ENABLE, true); }
bool AudioHelper::IsSfxEnable() { return PrefsCustom::GetBool(SFX_IS_ENABLE, true); }
void AudioHelper::SetMusicEnable(bool musicEnable) { PrefsCustom::SetBool(MUSIC_IS_ENABLE, musicEnable); }
void AudioHelper::SetSfxEnable(bool sfxEnable) { PrefsCustom::SetBool(SFX_IS_ENABLE, sfxEnable); }
