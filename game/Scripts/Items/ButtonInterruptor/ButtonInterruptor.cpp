#include "Items/ButtonInterruptor/ButtonInterruptor.hpp"

#include "EventSystem/Event/InterruptorDisableEvent.hpp"
#include "EventSystem/Event/InterruptorEnableEvent.hpp"
#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(ButtonInterruptor) {
  d.Inject("eventDispatcherService", &ButtonInterruptor::eventDispatcherService);
}

static bool HoldsButton(const engine::TriggerContact& contact) {
  return contact.other && (contact.other->CompareTag("Player") || contact.other->CompareTag("Object"));
}

void ButtonInterruptor::OnTriggerEnter(const engine::TriggerContact& contact) {
  if (!HoldsButton(contact) || !inside_.Enter(*contact.other)) return;
  if (++interactionCount == 1) eventDispatcherService->DispatchEvent(InterruptorEnableEvent(&GetSceneObject()));
}

void ButtonInterruptor::OnTriggerExit(const engine::TriggerContact& contact) {
  if (!HoldsButton(contact) || !inside_.Exit(*contact.other)) return;
  if (--interactionCount > 0) return;
  interactionCount = 0;
  eventDispatcherService->DispatchEvent(InterruptorDisableEvent(&GetSceneObject()));
}
