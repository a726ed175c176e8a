/*
 * Ties the pause panel to the time scale, 0 when it opens and 1 when the game resumes. Restarting
 * and leaving go through the transition service instead and leave the panel itself alone.
 */
#include "Managers/PauseUIManager.hpp"

#include "Services/EventDispatcherService.hpp"
#include "Services/TransitionSceneService.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(PauseUIManager) {
  d.Inject("eventDispatcherService", &PauseUIManager::eventDispatcherService);
  d.Inject("transitionSceneService", &PauseUIManager::transitionSceneService);
  d.Field("pausePanel", &PauseUIManager::pausePanel);
  d.Operation("DisplayPausePanel", &PauseUIManager::DisplayPausePanel);
  d.Operation("ResumeGame", &PauseUIManager::ResumeGame);
  d.Operation("ReloadGame", &PauseUIManager::ReloadGame);
  d.Operation("LeaveLevel", &PauseUIManager::LeaveLevel);
}

namespace {
// Normal speed comes back even when the switch request fails, so a failed
// restart never leaves the game frozen.
struct NormalSpeedAfter {
  engine::Time& time;
  // Runs on a normal return and during exception unwinding alike.
  ~NormalSpeedAfter() { time.SetTimeScale(1); }
};
}  // namespace

void PauseUIManager::DisplayPausePanel() {
  // Without an assigned panel the game still stops.
  if (pausePanel) pausePanel->SetActive(true);
  GetTime().SetTimeScale(0);
}

void PauseUIManager::ResumeGame() {
  if (pausePanel) pausePanel->SetActive(false);
  GetTime().SetTimeScale(1);
}

void PauseUIManager::ReloadGame() {
  // Must stay a named local: a temporary would be destroyed at once, before the request below
  // instead of after it.
  NormalSpeedAfter normal{GetTime()};
  transitionSceneService->ReloadScene();
}

void PauseUIManager::LeaveLevel() {
  NormalSpeedAfter normal{GetTime()};
  transitionSceneService->SwitchToScene("LevelMenu");
}
