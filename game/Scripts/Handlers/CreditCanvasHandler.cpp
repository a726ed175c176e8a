/*
 * Sends the player to the "Menu" scene when the operation registered here as "SwitchScene" is
 * called.
 */
#include "Handlers/CreditCanvasHandler.hpp"

#include "Services/TransitionSceneService.hpp"

WARPLING_REGISTER(CreditCanvasHandler) {
  d.Inject("transitionSceneService", &CreditCanvasHandler::transitionSceneService);
  d.Operation("SwitchScene", &CreditCanvasHandler::SwitchScene);
}

void CreditCanvasHandler::SwitchScene() { transitionSceneService->SwitchToScene("Menu"); }
