/*
 * Switches the camera offset with a button: newOffset on a press, and on a release the offset the
 * camera had when this component started.
 */
#include "Managers/CameraPositionManager.hpp"

#include "Camera/CameraFollow.hpp"
#include "Services/CameraService.hpp"
#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(CameraPositionManager) {
  d.Inject("eventDispatcherService", &CameraPositionManager::eventDispatcherService);
  d.Inject("cameraService", &CameraPositionManager::cameraService);
  d.Field("newOffset", &CameraPositionManager::newOffset);
  d.Field("interruptorToInteract", &CameraPositionManager::interruptorToInteract);
}

void CameraPositionManager::OnStart() {
  // Read before the base class starts, so the offset to return to is known first. Without a camera
  // follow it stays {0, 0, 0}.
  if (auto* follow = cameraService->GetCameraFollow()) defaultOffset = follow->GetOffset();
  InterruptorListener::OnStart();
}

void CameraPositionManager::OnInterruptorChanged(bool pressed) {
  cameraService->UpdateCameraOffset(pressed ? newOffset : defaultOffset);
}
