/*
 * Starts the fade-out transition once, when the menu starts; the transition service has to be
 * injected by then.
 */
#include "Managers/MenuManager.hpp"

#include "Services/EventDispatcherService.hpp"
#include "Services/TransitionSceneService.hpp"

WARPLING_REGISTER(MenuManager) {
  d.Inject("transitionSceneService", &MenuManager::transitionSceneService);
  d.Inject("eventDispatcherService", &MenuManager::eventDispatcherService);
}

void MenuManager::OnStart() { transitionSceneService->InstantiateFadeOutTransition(); }
