/*
 * Counts the holders inside the trigger and sends one enable event when the first arrives and one
 * disable event when the last leaves.
 */
#include "Helpers/PressureButton.hpp"

#include "EventSystem/Event/InterruptorDisableEvent.hpp"
#include "EventSystem/Event/InterruptorEnableEvent.hpp"
#include "Services/EventDispatcherService.hpp"

static bool HoldsButton(const engine::TriggerContact& contact) {
  return contact.other && (contact.other->CompareTag("Player") || contact.other->CompareTag("Object"));
}

void PressureButton::OnTriggerEnter(const engine::TriggerContact& contact) {
  if (!HoldsButton(contact) || !inside_.Enter(*contact.other)) return;
  ++interactionCount;
  OnHolderEntered();
  // With one holder already inside, a second only runs OnHolderEntered.
  if (interactionCount != 1) return;
  eventDispatcherService->DispatchEvent(InterruptorEnableEvent(&GetSceneObject()));
  OnPressed();
}

void PressureButton::OnTriggerExit(const engine::TriggerContact& contact) {
  if (!HoldsButton(contact) || !inside_.Exit(*contact.other)) return;
  if (--interactionCount > 0) return;
  // An exit that was never counted in would leave -1; back at 0, the next arrival presses again.
  interactionCount = 0;
  OnReleased();
  eventDispatcherService->DispatchEvent(InterruptorDisableEvent(&GetSceneObject()));
}
