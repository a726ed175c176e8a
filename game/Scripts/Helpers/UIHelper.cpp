/*
 * Passes a scene name from a button to the transition service, which must be injected before the
 * first click; the name is not checked here.
 */
#include "Helpers/UIHelper.hpp"

#include "Services/EventDispatcherService.hpp"
#include "Services/TransitionSceneService.hpp"

WARPLING_REGISTER(UIHelper) {
  d.Inject("eventDispatcherService", &UIHelper::eventDispatcherService);
  d.Inject("transitionSceneService", &UIHelper::transitionSceneService);
  d.Operation("SwitchToScene", &UIHelper::SwitchToScene);
}

void UIHelper::SwitchToScene(const std::string& sceneName) { transitionSceneService->SwitchToScene(sceneName); }
