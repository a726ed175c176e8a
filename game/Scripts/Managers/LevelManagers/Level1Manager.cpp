#include "Managers/LevelManagers/Level1Manager.hpp"

#include "EventSystem/Event/InterruptorDisableEvent.hpp"
#include "EventSystem/Event/InterruptorEnableEvent.hpp"
#include "Items/Doors/ElevatorDoor.hpp"
#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(Level1Manager) {
  d.Inject("eventDispatcherService", &Level1Manager::eventDispatcherService)
      .Field("interruptorToInteract", &Level1Manager::interruptorToInteract)
      .Field("leftDoor", &Level1Manager::leftDoor)
      .Field("rightDoor", &Level1Manager::rightDoor);
}

void Level1Manager::OnStart() {
  eventDispatcherService->AddEventListener(this, &Level1Manager::OnInterruptorEnable);
  eventDispatcherService->AddEventListener(this, &Level1Manager::OnInterruptorDisable);
}

void Level1Manager::OnInterruptorEnable(const InterruptorEnableEvent& e) {
  if (!interruptorToInteract || e.GetSceneObject() != interruptorToInteract.Get()) return;
  SetDoors(true);
}

void Level1Manager::OnInterruptorDisable(const InterruptorDisableEvent& e) {
  if (!interruptorToInteract || e.GetSceneObject() != interruptorToInteract.Get()) return;
  SetDoors(false);
}

void Level1Manager::SetDoors(bool pressed) {
  if (leftDoor)
    if (auto* door = leftDoor->GetComponent<ElevatorDoor>()) door->SetIsOpen(pressed);
  if (rightDoor)
    if (auto* door = rightDoor->GetComponent<ElevatorDoor>()) door->SetIsOpen(!pressed);
}
