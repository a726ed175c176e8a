#pragma once
#include "Helpers/InterruptorListener.hpp"
#include "engine/Core/ComponentDescription.hpp"

class CameraService;

// Re-aims the camera while a given button is down, and back when it comes up.
class CameraPositionManager : public InterruptorListener {
  WARPLING_COMPONENT(CameraPositionManager)
 public:
  void OnStart() override;

 protected:
  void OnInterruptorChanged(bool pressed) override;

 private:
  engine::Ref<CameraService> cameraService;
  engine::Vec3 defaultOffset{0, 0, 0};
  engine::Vec3 newOffset{0, 0, 0};
};
