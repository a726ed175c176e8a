/*
 * Opens one door on a press and closes it on a release.
 */
#include "Managers/SimpleButtonDoorManager.hpp"

#include "Items/Doors/ElevatorDoor.hpp"
#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(SimpleButtonDoorManager) {
  d.Inject("eventDispatcherService", &SimpleButtonDoorManager::eventDispatcherService)
      .Field("interruptorToInteract", &SimpleButtonDoorManager::interruptorToInteract)
      .Field("doorToActive", &SimpleButtonDoorManager::doorToActive);
}

void SimpleButtonDoorManager::OnInterruptorChanged(bool pressed) {
  // With no door assigned, or an object without an ElevatorDoor, a button change does nothing.
  if (doorToActive)
    if (auto* elevatorDoor = doorToActive->GetComponent<ElevatorDoor>()) {
      if (pressed) elevatorDoor->OpenDoor();
      else elevatorDoor->CloseDoor();
    }
}
