/*
 * ButtonClicked, registered as an operation, dispatches a ButtonPressedUIEvent carrying this
 * component's own object, so a listener can tell which button was pressed.
 */
#include "Handlers/ButtonClickHandler.hpp"

#include "EventSystem/Event/UI/ButtonPressedUIEvent.hpp"
#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(ButtonClickHandler) {
  d.Inject("eventDispatcherService", &ButtonClickHandler::eventDispatcherService);
  d.Operation("ButtonClicked", &ButtonClickHandler::ButtonClicked);
}

void ButtonClickHandler::ButtonClicked() {
  eventDispatcherService->DispatchEvent(ButtonPressedUIEvent(&GetSceneObject()));
}
