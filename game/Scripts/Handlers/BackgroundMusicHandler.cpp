#include "Handlers/BackgroundMusicHandler.hpp"

#include <algorithm>

#include "Audios/AudioHelper.hpp"
#include "Audios/FadeAudioSource.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(BackgroundMusicHandler) {
  d.Field("ingameAudio", &BackgroundMusicHandler::ingameAudio);
  d.Operation("CheckClipOnSwitch", &BackgroundMusicHandler::CheckClipOnSwitch);
  d.Operation("ChangeClipToEmpty", &BackgroundMusicHandler::ChangeClipToEmpty);
}

const std::vector<std::string>& BackgroundMusicHandler::noSound() {
  static const std::vector<std::string> names = {"Menu", "SettingMenu", "LevelMenu", "StartScene", "Credit"};
  return names;
}

void BackgroundMusicHandler::OnStart() {
  audioSource = GetSceneObject().GetComponent<engine::AudioSource>();
  CheckClipOnSwitch();
}

engine::AudioSource& BackgroundMusicHandler::Source() {
  // A rule applied before the first-enabled step finds the player itself.
  if (!audioSource) audioSource = GetSceneObject().GetComponent<engine::AudioSource>();
  return *audioSource;
}

void BackgroundMusicHandler::CheckClipOnSwitch() {
  const std::string& sceneName = GetScenes().ActiveSceneName();
  const auto& silent = noSound();
  if (std::find(silent.begin(), silent.end(), sceneName) != silent.end()) {
    Source().SetClip({});
    StartRoutine(FadeAudioSource::StartFade(&Source(), 1.0f, 0.0f));
    return;
  }
  if (sceneName.find("Level") == std::string::npos) return;
  if (Source().GetClip() != ingameAudio) StartRoutine(SwitchClip(ingameAudio, 0.2f, 0.2f));
}

engine::Routine BackgroundMusicHandler::SwitchClip(engine::AudioClipRef audioClip, float duration, float volume) {
  if (GetSettings().GetInt(MUSIC_HANDLER_KEY, 1) > 0 && AudioHelper::IsMusicEnable(GetSettings())) {
    engine::AudioSource& source = Source();
    StartRoutine(FadeAudioSource::StartFade(&source, duration, 0.0f));
    co_await engine::WaitSeconds(duration);
    source.SetClip(audioClip);
    source.Play();
    StartRoutine(FadeAudioSource::StartFade(&source, duration, volume));
  }
  co_await engine::NextFrame();
}

void BackgroundMusicHandler::ChangeClipToEmpty(float duration) {
  if (Source().GetClip()) StartRoutine(SwitchClip({}, duration, 0.2f));
}
