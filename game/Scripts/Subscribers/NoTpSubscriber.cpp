/*
 * Sets one switch on the TeleporterSystem from two events: entering a zone turns teleporter
 * creation off, and leaving turns it on again. OnStart adds both listeners.
 */
#include "Subscribers/NoTpSubscriber.hpp"

#include "EventSystem/Event/NoTpEvents/EnterTpZoneEvent.hpp"
#include "EventSystem/Event/NoTpEvents/LeaveTpZoneEvent.hpp"
#include "Items/Teleporters/PlayerTeleporter/TeleporterSystem.hpp"
#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(NoTpSubscriber) { d.Inject("eventDispatcherService", &NoTpSubscriber::eventDispatcherService); }

void NoTpSubscriber::OnStart() {
  eventDispatcherService->AddEventListener(this, &NoTpSubscriber::OnEnterTpZone);
  eventDispatcherService->AddEventListener(this, &NoTpSubscriber::OnLeaveTpZone);
}

void NoTpSubscriber::OnEnterTpZone(const EnterTpZoneEvent&) {
  // The system is looked up at each event; when there is none, the event is dropped and not
  // remembered for later.
  if (auto* system = TeleporterSystem::GetInstance(GetEngine())) system->SetCanCreateTeleporter(false);
}

void NoTpSubscriber::OnLeaveTpZone(const LeaveTpZoneEvent&) {
  if (auto* system = TeleporterSystem::GetInstance(GetEngine())) system->SetCanCreateTeleporter(true);
}
