/*
 * Passes the scene name given to the operation straight to the transition service, without
 * checking it here.
 */
#include "Handlers/SwitchButton.hpp"

#include "Services/TransitionSceneService.hpp"

WARPLING_REGISTER(SwitchButton) {
  d.Inject("transitionSceneService", &SwitchButton::transitionSceneService);
  d.Operation("SwitchSceneTo", &SwitchButton::SwitchSceneTo);
}

void SwitchButton::SwitchSceneTo(const std::string& newSceneName) {
  transitionSceneService->SwitchToScene(newSceneName);
}
