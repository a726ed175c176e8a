#include "Items/ButtonInterruptor/ButtonInterruptorV2.hpp"

#include "EventSystem/Event/InterruptorDisableEvent.hpp"
#include "EventSystem/Event/InterruptorEnableEvent.hpp"
#include "Services/EventDispatcherService.hpp"
#include "engine/Animation/Animator.hpp"

WARPLING_REGISTER(ButtonInterruptorV2) {
  d.Inject("eventDispatcherService", &ButtonInterruptorV2::eventDispatcherService);
}

static bool HoldsButton(const engine::TriggerContact& contact) {
  return contact.other && (contact.other->CompareTag("Player") || contact.other->CompareTag("Object"));
}

void ButtonInterruptorV2::OnStart() { animator = GetSceneObject().GetComponent<engine::Animator>(); }

void ButtonInterruptorV2::OnTriggerEnter(const engine::TriggerContact& contact) {
  if (!HoldsButton(contact) || !inside_.Enter(*contact.other)) return;
  if (++interactionCount != 1) return;
  eventDispatcherService->DispatchEvent(InterruptorEnableEvent(&GetSceneObject()));
  if (animator) animator->SetBool("isEnable", true);
}

void ButtonInterruptorV2::OnTriggerExit(const engine::TriggerContact& contact) {
  if (!HoldsButton(contact) || !inside_.Exit(*contact.other)) return;
  if (--interactionCount > 0) return;
  interactionCount = 0;
  if (animator) animator->SetBool("isEnable", false);
  eventDispatcherService->DispatchEvent(InterruptorDisableEvent(&GetSceneObject()));
}
