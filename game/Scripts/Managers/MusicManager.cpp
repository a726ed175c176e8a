/*
 * Spawns the background music when no object with its tag exists and keeps it across scene loads;
 * otherwise asks the existing one to check its clip. The two static checks read the player's sound
 * settings.
 */
#include "Managers/MusicManager.hpp"

#include "Handlers/BackgroundMusicHandler.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(MusicManager) { d.Field("backgroundMusic", &MusicManager::backgroundMusic); }

void MusicManager::OnStart() {
  auto& engine = GetEngine();
  if (engine::SceneObject* existing = engine.FindWithTag("BackgroundMusic")) {
    if (auto* handler = existing->GetComponent<BackgroundMusicHandler>()) handler->CheckClipOnSwitch();
    return;
  }
  // The copy's handler applies the rule itself when it first starts.
  engine.KeepAcrossLoads(engine.Spawn(backgroundMusic, {0, 0, 0}));
}

// A setting that was never stored reads as 1, so music is on by default; CanPlaySfx follows the
// same rule.
bool MusicManager::CanPlayMusic(engine::SettingsStore& settings) {
  return settings.GetInt(BackgroundMusicHandler::MUSIC_HANDLER_KEY, 1) > 0;
}

bool MusicManager::CanPlaySfx(engine::SettingsStore& settings) {
  return settings.GetInt(BackgroundMusicHandler::SFX_HANDLER_KEY, 1) > 0;
}
