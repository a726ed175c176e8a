/*
 * Turns a button click into a ButtonPressedUIEvent carrying this object; the dispatcher must be
 * injected first, since the call does not check it.
 */
#include "Helpers/ButtonPressedEventHelper.hpp"

#include "EventSystem/Event/UI/ButtonPressedUIEvent.hpp"
#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(ButtonPressedEventHelper) {
  d.Inject("eventDispatcherService", &ButtonPressedEventHelper::eventDispatcherService);
  d.Operation("DispatchButtonPressedEvent", &ButtonPressedEventHelper::DispatchButtonPressedEvent);
}

void ButtonPressedEventHelper::DispatchButtonPressedEvent() { eventDispatcherService->DispatchEvent(ButtonPressedUIEvent(&GetSceneObject())); }
