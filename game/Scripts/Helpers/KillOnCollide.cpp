/*
 * Sends PlayerDeathEvent when the player first touches this object without immunity, or when a
 * shield ends during the touch. OnTriggerEnter and OnTriggerExit keep isPlayerCollide up to date
 * for OnShieldEnd.
 */
#include "Helpers/KillOnCollide.hpp"

#include "EventSystem/Event/Items/ShieldEnd.hpp"
#include "EventSystem/Event/PlayerEvent/PlayerDeath.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Services/PlayerService.hpp"

WARPLING_REGISTER(KillOnCollide) {
  d.Inject("eventDispatcherService", &KillOnCollide::eventDispatcherService);
  d.Inject("playerService", &KillOnCollide::playerService);
}

namespace {
bool IsPlayer(const engine::TriggerContact& contact) {
  return contact.other && contact.other->CompareTag(PlayerService::PLAYER_TAG);
}
}  // namespace

void KillOnCollide::OnStart() { eventDispatcherService->AddEventListener(this, &KillOnCollide::OnShieldEnd); }

void KillOnCollide::OnTriggerEnter(const engine::TriggerContact& contact) {
  // Tag first, so that other objects are never counted; only the player's first volume passes.
  if (!IsPlayer(contact) || !inside_.Enter(contact)) return;
  // Set before the immunity test, so a shielded touch is remembered for OnShieldEnd.
  isPlayerCollide = true;
  if (!playerService->IsImmune()) eventDispatcherService->DispatchEvent(PlayerDeathEvent());
}

void KillOnCollide::OnTriggerExit(const engine::TriggerContact& contact) {
  if (IsPlayer(contact) && inside_.Exit(contact)) isPlayerCollide = false;
}

void KillOnCollide::OnShieldEnd(const ShieldEnd&) {
  if (isPlayerCollide) eventDispatcherService->DispatchEvent(PlayerDeathEvent());
}
