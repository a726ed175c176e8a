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

bool MusicManager::CanPlayMusic() {
  return engine::Engine::Current().GetSettings().GetInt(BackgroundMusicHandler::MUSIC_HANDLER_KEY, 1) > 0;
}

bool MusicManager::CanPlaySfx() {
  return engine::Engine::Current().GetSettings().GetInt(BackgroundMusicHandler::SFX_HANDLER_KEY, 1) > 0;
}
