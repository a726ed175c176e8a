/*
 * Translates pointers entering and leaving a control into named enter and exit events, with
 * fingers_ recording which pointers it accepted. The two flags narrow which pointers count and
 * which departures are announced.
 */
#include "Handlers/MobileTouchHandler.hpp"

#include "EventSystem/Event/Controls/MobileControllerEnterEvent.hpp"
#include "EventSystem/Event/Controls/MobileControllerExitEvent.hpp"
#include "Services/EventDispatcherService.hpp"
#include "engine/App/Platform.hpp"
#include "engine/Core/Engine.hpp"

namespace {
// A tick under the thumb where the device has a vibrator: short enough not to
// blur into the next press.
constexpr int TOUCH_BUZZ_MS = 12;
}  // namespace

WARPLING_REGISTER(MobileTouchHandler) {
  d.Inject("eventDispatcherService", &MobileTouchHandler::eventDispatcherService);
  d.Field("controllerName", &MobileTouchHandler::controllerName);
  d.Field("freshTouchOnly", &MobileTouchHandler::freshTouchOnly);
  d.Field("exitOnLiftOnly", &MobileTouchHandler::exitOnLiftOnly);
}

void MobileTouchHandler::OnPointerEnter(const engine::PointerEvent& e) {
  if (freshTouchOnly && !e.wentDown) return;
  // Recorded before the event goes out, so IsHeld is already true for its listeners.
  fingers_.insert(e.pointerId);
  engine::Platform::Vibrate(GetEngine(), TOUCH_BUZZ_MS);
  eventDispatcherService->DispatchEvent(MobileControllerEnterEvent(controllerName));
}

void MobileTouchHandler::OnPointerExit(const engine::PointerEvent& e) {
  // A finger ignored on entry was never recorded, so a fresh-touch control stays silent when it
  // leaves.
  if (!fingers_.erase(e.pointerId) && freshTouchOnly) return;
  if (exitOnLiftOnly && !e.lifted) return;
  eventDispatcherService->DispatchEvent(MobileControllerExitEvent(controllerName));
}

// Sends one exit however many fingers were down. Call it before disabling the control: OnDisable
// empties the set without an event, leaving nothing here to release.
void MobileTouchHandler::LetGo() {
  const bool held = !fingers_.empty();
  fingers_.clear();
  if (held && !exitOnLiftOnly) eventDispatcherService->DispatchEvent(MobileControllerExitEvent(controllerName));
}

void MobileTouchHandler::OnDisable() { fingers_.clear(); }
