#include "Managers/StartSceneManager.hpp"

#include "Helpers/SceneFallback.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(StartSceneManager) {}

void StartSceneManager::OnStart() {
  GetTime().SetTargetFrameRate(60);
  Open("Menu", "");
}

void StartSceneManager::OnUpdate() {
  // Still here a frame later: the menu could not be built (the engine has
  // logged why).
  if (tried_ == "Menu" && GetTime().FrameCount() > triedFrame_) Open("LevelMenu", scene_fallback::Notice("Menu"));
}

void StartSceneManager::Open(const std::string& scene, const std::string& note) {
  tried_ = scene;
  triedFrame_ = GetTime().FrameCount();
  try {
    GetScenes().LoadScene(scene, note);
  } catch (const std::exception& e) {
    GetLog().Error(e.what());
    if (scene == "Menu") Open("LevelMenu", scene_fallback::Notice("Menu"));
  }
}
