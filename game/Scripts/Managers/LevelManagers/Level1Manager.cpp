/*
 * Drives two doors in opposition from one button: a press opens the left and closes the right, a
 * release does the reverse.
 */
#include "Managers/LevelManagers/Level1Manager.hpp"

#include "Items/Doors/ElevatorDoor.hpp"
#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(Level1Manager) {
  d.Inject("eventDispatcherService", &Level1Manager::eventDispatcherService)
      .Field("interruptorToInteract", &Level1Manager::interruptorToInteract)
      .Field("leftDoor", &Level1Manager::leftDoor)
      .Field("rightDoor", &Level1Manager::rightDoor);
}

void Level1Manager::OnInterruptorChanged(bool pressed) {
  // The doors are checked separately, so a missing one does not stop the other.
  if (leftDoor)
    if (auto* door = leftDoor->GetComponent<ElevatorDoor>()) door->SetIsOpen(pressed);
  if (rightDoor)
    if (auto* door = rightDoor->GetComponent<ElevatorDoor>()) door->SetIsOpen(!pressed);
}
