/*
 * Drives the pause panel from two sources: app events, heard between OnEnable and OnDisable, and
 * the Pause and Restart buttons, polled each frame. Whether the panel is open is asked of
 * pauseUIManager, not remembered here.
 */
#include "Handlers/PauseInputHandler.hpp"

#include "Managers/OptionsUIManager.hpp"
#include "Managers/PauseUIManager.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(PauseInputHandler) {
  d.Field("pauseUIManager", &PauseInputHandler::pauseUIManager);
  d.Field("optionsUIManager", &PauseInputHandler::optionsUIManager);
}

void PauseInputHandler::OnEnable() {
  // A repeated enable keeps the first listener, so its id is not overwritten.
  if (listener_) return;
  listener_ = GetEngine().GetLifecycle().AddListener([this](engine::AppEvent e) {
    if (engine::Lifecycle::Pauses(e) && pauseUIManager && !pauseUIManager->IsPanelShown())
      pauseUIManager->DisplayPausePanel();
  });
}

void PauseInputHandler::OnUpdate() {
  if (!pauseUIManager || (optionsUIManager && optionsUIManager->IsShown())) return;
  if (GetInput().GetButtonDown("Restart")) {
    pauseUIManager->ReloadGame();
    // Stops a Pause press in the same frame from acting after the restart.
    return;
  }
  if (!GetInput().GetButtonDown("Pause")) return;
  if (pauseUIManager->IsPanelShown()) pauseUIManager->ResumeGame();
  else pauseUIManager->DisplayPausePanel();
}

void PauseInputHandler::OnDisable() {
  if (listener_) GetEngine().GetLifecycle().RemoveListener(listener_);
  // Zero means not listening, which lets the next OnEnable register again.
  listener_ = 0;
}
