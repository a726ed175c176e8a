/*
 * Starts the fade-out transition once, when the credits start, and does nothing else.
 */
#include "Managers/CreditManager.hpp"

#include "Services/TransitionSceneService.hpp"

WARPLING_REGISTER(CreditManager) { d.Inject("transitionSceneService", &CreditManager::transitionSceneService); }

void CreditManager::OnStart() { transitionSceneService->InstantiateFadeOutTransition(); }
