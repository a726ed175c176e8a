#pragma once
#include <string>

#include "Services/IService.hpp"
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Core/Routine.hpp"

namespace engine {
class Camera;
}
class CameraFollow;

// The scene's camera facility: finds the main camera and its follow, changes
// the follow offset and runs the screen shake.
class CameraService : public engine::Component, public IService {
  WARPLING_COMPONENT(CameraService)
 public:
  static inline const std::string NAME = "CameraService";

  std::string GetName() const override { return NAME; }

  engine::Camera* GetCamera();
  CameraFollow* GetCameraFollow();
  void UpdateCameraOffset(engine::Vec3 newOffset);
  void ShakeScreen(float duration, float magnitude);
  // Callers run it as a routine owned by this service, so a shake outlives
  // whoever asked for it. All running shakes share elapsedShakeTime.
  engine::Routine ShakeScreenHandler(float duration, float magnitude);

  float GetElapsedShakeTime() const { return elapsedShakeTime; }

 private:
  engine::Ref<engine::Camera> camera;
  float elapsedShakeTime = 0;
};
