#include "Managers/SimpleButtonDoorManager.hpp"

#include "EventSystem/Event/InterruptorDisableEvent.hpp"
#include "EventSystem/Event/InterruptorEnableEvent.hpp"
#include "Items/Doors/ElevatorDoor.hpp"
#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(SimpleButtonDoorManager) {
  d.Inject("eventDispatcherService", &SimpleButtonDoorManager::eventDispatcherService)
      .Field("interruptorToInteract", &SimpleButtonDoorManager::interruptorToInteract)
      .Field("doorToActive", &SimpleButtonDoorManager::doorToActive);
}

void SimpleButtonDoorManager::OnStart() {
  eventDispatcherService->AddEventListener(this, &SimpleButtonDoorManager::OnInterruptorEnable);
  eventDispatcherService->AddEventListener(this, &SimpleButtonDoorManager::OnInterruptorDisable);
}

void SimpleButtonDoorManager::OnInterruptorEnable(const InterruptorEnableEvent& e) {
  if (!interruptorToInteract || e.GetSceneObject() != interruptorToInteract.Get()) return;
  if (doorToActive)
    if (auto* elevatorDoor = doorToActive->GetComponent<ElevatorDoor>()) elevatorDoor->OpenDoor();
}

void SimpleButtonDoorManager::OnInterruptorDisable(const InterruptorDisableEvent& e) {
  if (!interruptorToInteract || e.GetSceneObject() != interruptorToInteract.Get()) return;
  if (doorToActive)
    if (auto* elevatorDoor = doorToActive->GetComponent<ElevatorDoor>()) elevatorDoor->CloseDoor();
}
