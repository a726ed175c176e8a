#include "Managers/CameraPositionManager.hpp"

#include "Camera/CameraFollow.hpp"
#include "EventSystem/Event/InterruptorDisableEvent.hpp"
#include "EventSystem/Event/InterruptorEnableEvent.hpp"
#include "Services/CameraService.hpp"
#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(CameraPositionManager) {
  d.Inject("eventDispatcherService", &CameraPositionManager::eventDispatcherService);
  d.Inject("cameraService", &CameraPositionManager::cameraService);
  d.Field("newOffset", &CameraPositionManager::newOffset);
  d.Field("interruptorToInteract", &CameraPositionManager::interruptorToInteract);
}

void CameraPositionManager::OnStart() {
  if (auto* follow = cameraService->GetCameraFollow()) defaultOffset = follow->GetOffset();
  eventDispatcherService->AddEventListener(this, &CameraPositionManager::OnInterruptorEnable);
  eventDispatcherService->AddEventListener(this, &CameraPositionManager::OnInterruptorDisable);
}

void CameraPositionManager::OnInterruptorEnable(const InterruptorEnableEvent& e) {
  if (interruptorToInteract && e.GetSceneObject() == interruptorToInteract.Get())
    cameraService->UpdateCameraOffset(newOffset);
}

void CameraPositionManager::OnInterruptorDisable(const InterruptorDisableEvent& e) {
  if (interruptorToInteract && e.GetSceneObject() == interruptorToInteract.Get())
    cameraService->UpdateCameraOffset(defaultOffset);
}
