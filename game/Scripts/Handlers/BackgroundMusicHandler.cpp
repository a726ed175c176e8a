/*
 * Chooses the background clip from the active scene's name and changes it by routines that fade
 * the one audio source. CheckClipOnSwitch decides: menu scenes take menuAudio, silent scenes lose
 * their clip, and level scenes ask ThemeOf. SwitchClip then does the fading, and only while the
 * music settings allow it. A clip that is already set is left alone, so it plays on from scene to
 * scene.
 */
#include "Handlers/BackgroundMusicHandler.hpp"

#include <algorithm>
#include <stdexcept>

#include "Audios/AudioHelper.hpp"
#include "Audios/FadeAudioSource.hpp"
#include "Managers/LevelManager.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(BackgroundMusicHandler) {
  d.Field("ingameAudio", &BackgroundMusicHandler::ingameAudio);
  d.Field("menuAudio", &BackgroundMusicHandler::menuAudio);
  d.Field("worldAudio", &BackgroundMusicHandler::worldAudio);
  d.Field("levelsPerWorld", &BackgroundMusicHandler::levelsPerWorld);
  d.Operation("CheckClipOnSwitch", &BackgroundMusicHandler::CheckClipOnSwitch);
  d.Operation("ChangeClipToEmpty", &BackgroundMusicHandler::ChangeClipToEmpty);
}

const std::vector<std::string>& BackgroundMusicHandler::noSound() {
  static const std::vector<std::string> names = {"StartScene"};
  return names;
}

const std::vector<std::string>& BackgroundMusicHandler::menuScenes() {
  static const std::vector<std::string> names = {"Menu", "SettingMenu", "LevelMenu", "Credit"};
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
  auto listed = [&](const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), sceneName) != names.end();
  };
  const bool menu = listed(menuScenes());
  if (menu && menuAudio) {
    if (Source().GetClip() != menuAudio) StartRoutine(SwitchClip(menuAudio, 0.2f, 0.2f));
    return;
  }
  // A menu scene gets here only when menuAudio is unset, and is then silenced like the listed
  // scenes.
  if (menu || listed(noSound())) {
    Source().SetClip({});
    // A fade from silence to silence would only hold down a theme that starts
    // within the second (the start-up scene goes straight to the title).
    if (Source().GetVolume() > 0) StartRoutine(FadeAudioSource::StartFade(&Source(), 1.0f, 0.0f));
    return;
  }
  // A scene that is neither listed nor named as a level keeps whatever is playing.
  if (sceneName.find("Level") == std::string::npos) return;
  const engine::AudioClipRef theme = ThemeOf(sceneName);
  if (Source().GetClip() != theme) StartRoutine(SwitchClip(theme, 0.2f, 0.2f));
}

engine::AudioClipRef BackgroundMusicHandler::ThemeOf(const std::string& sceneName) const {
  int32_t number = 0;
  try {
    number = LevelManager::LevelNumberOf(sceneName);
  } catch (const std::invalid_argument&) {
    return ingameAudio;
  }
  // Keeps the division below from a zero divisor and the cast to size_t from a negative number.
  if (number < 1 || levelsPerWorld < 1) return ingameAudio;
  // Levels count from 1, hence the -1: with 10 levels per world, level 10 gives world 0 and level
  // 11 gives world 1.
  const size_t world = static_cast<size_t>((number - 1) / levelsPerWorld);
  return world < worldAudio.size() && worldAudio[world] ? worldAudio[world] : ingameAudio;
}

engine::Routine BackgroundMusicHandler::SwitchClip(engine::AudioClipRef audioClip, float duration, float volume) {
  // With music off the source keeps its old clip, so a later CheckClipOnSwitch still sees a
  // difference and tries again.
  if (GetSettings().GetInt(MUSIC_HANDLER_KEY, 1) > 0 && AudioHelper::IsMusicEnable(GetSettings())) {
    engine::AudioSource& source = Source();
    StartRoutine(FadeAudioSource::StartFade(&source, duration, 0.0f));
    // The fade-out runs as its own routine; waiting out its length keeps the clip from being
    // swapped while still audible.
    co_await engine::WaitSeconds(duration);
    source.SetClip(audioClip);
    source.Play();
    StartRoutine(FadeAudioSource::StartFade(&source, duration, volume * AudioHelper::MusicScale(GetSettings())));
  }
  co_await engine::NextFrame();
}

void BackgroundMusicHandler::ChangeClipToEmpty(float duration) {
  if (Source().GetClip()) StartRoutine(SwitchClip({}, duration, 0.2f));
}
