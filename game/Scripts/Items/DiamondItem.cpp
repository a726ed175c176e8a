#include "Items/DiamondItem.hpp"

#include "EventSystem/Event/DiamondItemCatch.hpp"
#include "EventSystem/Event/ReloadDiamondDoor.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Services/SfxService.hpp"
#include "engine/Render/SpriteRenderer.hpp"

WARPLING_REGISTER(DiamondItem) {
  d.Inject("eventDispatcherService", &DiamondItem::eventDispatcherService)
      .Inject("sfxService", &DiamondItem::sfxService)
      .Operation("ReloadDiamond", &DiamondItem::ReloadDiamond);
}

void DiamondItem::OnStart() {
  spriteDisplay = GetSceneObject().GetComponent<engine::SpriteRenderer>();
  eventDispatcherService->AddEventListener(this, &DiamondItem::OnReloadDiamondDoor);
}

void DiamondItem::OnTriggerEnter(const engine::TriggerContact& contact) {
  // The volume stays in place; isCatch keeps a hidden diamond from counting
  // twice, and a character standing in it when it comes back must step out
  // and in again.
  if (!inside_.Enter(contact) || !contact.other->CompareTag("Player") || isCatch) return;
  sfxService->PlayDiamondDoorAudio(0.3f);
  isCatch = true;
  if (spriteDisplay) spriteDisplay->SetEnabled(false);
  eventDispatcherService->DispatchEvent(DiamondItemCatch(&GetSceneObject()));
}

void DiamondItem::OnTriggerExit(const engine::TriggerContact& contact) { inside_.Exit(contact); }

void DiamondItem::ReloadDiamond() {
  isCatch = false;
  if (spriteDisplay) spriteDisplay->SetEnabled(true);
}
