/*
 * Turns the player's trigger contacts into zone events, which go out only when inside_ reports a
 * real entry or exit.
 */
#include "Handlers/NoTeleporterZone.hpp"

#include "EventSystem/Event/NoTpEvents/EnterTpZoneEvent.hpp"
#include "EventSystem/Event/NoTpEvents/LeaveTpZoneEvent.hpp"
#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(NoTeleporterZone) { d.Inject("eventDispatcherService", &NoTeleporterZone::eventDispatcherService); }

void NoTeleporterZone::OnTriggerEnter(const engine::TriggerContact& contact) {
  // The tag is tested first, so other objects never reach inside_.
  if (contact.other && contact.other->CompareTag("Player") && inside_.Enter(*contact.other))
    eventDispatcherService->DispatchEvent(EnterTpZoneEvent());
}

void NoTeleporterZone::OnTriggerExit(const engine::TriggerContact& contact) {
  // Same order of tests as on entry, so inside_ is asked about the same objects both ways.
  if (contact.other && contact.other->CompareTag("Player") && inside_.Exit(*contact.other))
    eventDispatcherService->DispatchEvent(LeaveTpZoneEvent());
}
