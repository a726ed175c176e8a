/*
 * Turns the end of the fade-in animation into an event for the rest of the game, so the overlay
 * needs no knowledge of who waits for it.
 */
#include "Handlers/FadeInTransitionHandler.hpp"

#include "EventSystem/Event/TransitionFadeInDoneEvent.hpp"
#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(FadeInTransitionHandler) {
  d.Inject("eventDispatcherService", &FadeInTransitionHandler::eventDispatcherService);
  d.Operation("DispatchEndTransitionEvent", &FadeInTransitionHandler::DispatchEndTransitionEvent);
}

void FadeInTransitionHandler::DispatchEndTransitionEvent() {
  eventDispatcherService->DispatchEvent(TransitionFadeInDoneEvent());
}
