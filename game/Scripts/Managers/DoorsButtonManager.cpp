#include "Managers/DoorsButtonManager.hpp"

#include "EventSystem/Event/InterruptorDisableEvent.hpp"
#include "EventSystem/Event/InterruptorEnableEvent.hpp"
#include "Items/Doors/ElevatorDoor.hpp"
#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(DoorsButtonManager) {
  d.Inject("eventDispatcherService", &DoorsButtonManager::eventDispatcherService)
      .Field("interruptorToInteract", &DoorsButtonManager::interruptorToInteract)
      .Field("doorsToActive", &DoorsButtonManager::doorsToActive);
}

void DoorsButtonManager::OnStart() {
  eventDispatcherService->AddEventListener(this, &DoorsButtonManager::OnInterruptorEnable);
  eventDispatcherService->AddEventListener(this, &DoorsButtonManager::OnInterruptorDisable);
}

void DoorsButtonManager::OnInterruptorEnable(const InterruptorEnableEvent& e) {
  if (!interruptorToInteract || e.GetSceneObject() != interruptorToInteract.Get()) return;
  for (auto& door : doorsToActive)
    if (door)
      if (auto* elevatorDoor = door->GetComponent<ElevatorDoor>()) elevatorDoor->OpenDoor();
}

void DoorsButtonManager::OnInterruptorDisable(const InterruptorDisableEvent& e) {
  if (!interruptorToInteract || e.GetSceneObject() != interruptorToInteract.Get()) return;
  for (auto& door : doorsToActive)
    if (door)
      if (auto* elevatorDoor = door->GetComponent<ElevatorDoor>()) elevatorDoor->CloseDoor();
}
