/*
 * Forwards the pointer entering and leaving this object as events that carry controllerName, so
 * the same component serves differently named controls.
 */
#include "Handlers/MobileTouchHandler.hpp"

#include "EventSystem/Event/Controls/MobileControllerEnterEvent.hpp"
#include "EventSystem/Event/Controls/MobileControllerExitEvent.hpp"
#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(MobileTouchHandler) {
  d.Inject("eventDispatcherService", &MobileTouchHandler::eventDispatcherService);
  d.Field("controllerName", &MobileTouchHandler::controllerName);
}

// The pointer itself is not passed on, so the event does not tell one finger from another.
void MobileTouchHandler::OnPointerEnter(const engine::PointerEvent&) {
  eventDispatcherService->DispatchEvent(MobileControllerEnterEvent(controllerName));
}

void MobileTouchHandler::OnPointerExit(const engine::PointerEvent&) {
  eventDispatcherService->DispatchEvent(MobileControllerExitEvent(controllerName));
}
