/*
 * Sets a target of 60 frames per second before loading "Menu".
 */
#include "Managers/StartSceneManager.hpp"

#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(StartSceneManager) {}

void StartSceneManager::OnStart() {
  GetTime().SetTargetFrameRate(60);
  GetScenes().LoadScene("Menu");
}
