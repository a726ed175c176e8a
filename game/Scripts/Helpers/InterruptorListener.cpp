/*
 * Subscribes to the button events, which carry the button's object, and passes those of its own
 * button on as one pressed or released call.
 */
#include "Helpers/InterruptorListener.hpp"

#include "EventSystem/Event/InterruptorDisableEvent.hpp"
#include "EventSystem/Event/InterruptorEnableEvent.hpp"
#include "Services/EventDispatcherService.hpp"

void InterruptorListener::OnStart() {
  eventDispatcherService->AddEventListener(this, &InterruptorListener::OnInterruptorEnable);
  eventDispatcherService->AddEventListener(this, &InterruptorListener::OnInterruptorDisable);
}

bool InterruptorListener::IsMine(const engine::SceneObject* button) const {
  // An unset reference matches nothing, not even an event with a null object.
  return interruptorToInteract && button == interruptorToInteract.Get();
}

void InterruptorListener::OnInterruptorEnable(const InterruptorEnableEvent& e) {
  if (IsMine(e.GetSceneObject())) OnInterruptorChanged(true);
}

void InterruptorListener::OnInterruptorDisable(const InterruptorDisableEvent& e) {
  if (IsMine(e.GetSceneObject())) OnInterruptorChanged(false);
}
