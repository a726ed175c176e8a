/*
 * Runs the shield item's cycle: a pick-up sends its event, hides the sprite and starts a routine
 * that brings the item back. The object itself stays active, so contacts are still tracked while
 * the item is spent.
 */
#include "Handlers/ShieldImmunityHandler.hpp"

#include "EventSystem/Event/Items/ShieldEnd.hpp"
#include "EventSystem/Event/PlayerEvent/PlayerPickUpShieldEvent.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Services/PlayerService.hpp"
#include "engine/Render/SpriteRenderer.hpp"

WARPLING_REGISTER(ShieldImmunityHandler) {
  d.Inject("eventDispatcherService", &ShieldImmunityHandler::eventDispatcherService);
  d.Field("sprite", &ShieldImmunityHandler::sprite);
}

void ShieldImmunityHandler::OnTriggerEnter(const engine::TriggerContact& contact) {
  // Like a diamond, a shield that comes back under the character waits for
  // it to step out and in again.
  if (!inside_.Enter(contact) || !contact.other->CompareTag(PlayerService::PLAYER_TAG) || !enable) return;
  eventDispatcherService->DispatchEvent(PlayerPickUpShieldEvent());
  SetSpriteShown(false);
  // Until the routine sets this again, a new entry gives no second pick-up.
  enable = false;
  StartRoutine(ReloadShielImmunity());
}

// Recorded even while the item is spent, so a character that left during the wait can pick it up
// on its next entry.
void ShieldImmunityHandler::OnTriggerExit(const engine::TriggerContact& contact) { inside_.Exit(contact); }

void ShieldImmunityHandler::SetSpriteShown(bool shown) {
  if (sprite) sprite->SetEnabled(shown);
}

engine::Routine ShieldImmunityHandler::ReloadShielImmunity() {
  co_await engine::WaitSeconds(RELOAD_TIME);
  // Sent before enable is set, so the end of one shield comes before the next pick-up.
  eventDispatcherService->DispatchEvent(ShieldEnd());
  SetSpriteShown(true);
  enable = true;
}
