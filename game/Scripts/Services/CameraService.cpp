/*
 * Looks up the main camera on first use and keeps the reference, searching again once it is empty.
 * The follow, offset and shake operations all reach the camera through GetCamera and do nothing to
 * it when there is none.
 */
#include "Services/CameraService.hpp"

#include "Camera/CameraFollow.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Render/Camera.hpp"

WARPLING_REGISTER(CameraService) {}

engine::Camera* CameraService::GetCamera() {
  if (camera) return camera.Get();
  camera = engine::Camera::Main(GetEngine());
  return camera.Get();
}

CameraFollow* CameraService::GetCameraFollow() {
  auto* cam = GetCamera();
  return cam ? cam->GetSceneObject().GetComponent<CameraFollow>() : nullptr;
}

void CameraService::UpdateCameraOffset(engine::Vec3 newOffset) {
  if (auto* follow = GetCameraFollow()) follow->SetOffset(newOffset);
}

void CameraService::ShakeScreen(float duration, float magnitude) {
  StartRoutine(ShakeScreenHandler(duration, magnitude));
}

engine::Routine CameraService::ShakeScreenHandler(float duration, float magnitude) {
  // Running shakes read the same counter, so starting another one restarts their time too.
  elapsedShakeTime = 0;
  auto* cam = GetCamera();
  if (!cam) co_return;
  engine::Ref<engine::SceneObject> cameraObject = &cam->GetSceneObject();
  // Each offset is added to this fixed point, so the random moves do not accumulate into a drift.
  const engine::Vec3 origin = cameraObject->GetPosition();
  while (true) {
    if (!cameraObject) co_return;
    cameraObject->SetPosition(origin + GetRandom().InsideUnitSphere() * magnitude);
    if (elapsedShakeTime > duration) co_return;
    // The frame time even when started from a physics step.
    const float dt = GetTime().FrameDeltaTime();
    elapsedShakeTime += dt;
    co_await engine::WaitSeconds(dt);
  }
}
