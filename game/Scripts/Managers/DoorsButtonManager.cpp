/*
 * Passes a button's changes on to a list of doors: a press opens them and a release closes them.
 */
#include "Managers/DoorsButtonManager.hpp"

#include "Items/Doors/ElevatorDoor.hpp"
#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(DoorsButtonManager) {
  d.Inject("eventDispatcherService", &DoorsButtonManager::eventDispatcherService)
      .Field("interruptorToInteract", &DoorsButtonManager::interruptorToInteract)
      .Field("doorsToActive", &DoorsButtonManager::doorsToActive);
}

void DoorsButtonManager::OnInterruptorChanged(bool pressed) {
  // Empty entries and objects without an ElevatorDoor are skipped, so the remaining doors still
  // move.
  for (auto& door : doorsToActive)
    if (door)
      if (auto* elevatorDoor = door->GetComponent<ElevatorDoor>()) {
        if (pressed) elevatorDoor->OpenDoor();
        else elevatorDoor->CloseDoor();
      }
}
