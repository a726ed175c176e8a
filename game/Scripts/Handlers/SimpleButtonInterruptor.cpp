#include "Handlers/SimpleButtonInterruptor.hpp"

#include "EventSystem/Event/InterruptorDisableEvent.hpp"
#include "EventSystem/Event/InterruptorEnableEvent.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Services/SfxService.hpp"
#include "engine/Render/SpriteRenderer.hpp"

WARPLING_REGISTER(SimpleButtonInterruptor) {
  d.Inject("eventDispatcherService", &SimpleButtonInterruptor::eventDispatcherService)
      .Inject("sfxService", &SimpleButtonInterruptor::sfxService)
      .Field("disableButton", &SimpleButtonInterruptor::disableButton)
      .Field("enableButton", &SimpleButtonInterruptor::enableButton)
      .Field("spriteDisplay", &SimpleButtonInterruptor::spriteDisplay);
}

static bool HoldsButton(const engine::TriggerContact& contact) {
  return contact.other && (contact.other->CompareTag("Player") || contact.other->CompareTag("Object"));
}

void SimpleButtonInterruptor::OnTriggerEnter(const engine::TriggerContact& contact) {
  if (!HoldsButton(contact) || !inside_.Enter(*contact.other)) return;
  ++interactionCount;
  if (spriteDisplay) spriteDisplay->SetSprite(enableButton);
  if (interactionCount != 1) return;
  eventDispatcherService->DispatchEvent(InterruptorEnableEvent(&GetSceneObject()));
  sfxService->PlayButtonPressedAudio(0.3f);
}

void SimpleButtonInterruptor::OnTriggerExit(const engine::TriggerContact& contact) {
  if (!HoldsButton(contact) || !inside_.Exit(*contact.other)) return;
  if (--interactionCount > 0) return;
  interactionCount = 0;
  if (spriteDisplay) spriteDisplay->SetSprite(disableButton);
  sfxService->PlayButtonReleasedAudio(0.3f);
  eventDispatcherService->DispatchEvent(InterruptorDisableEvent(&GetSceneObject()));
}
