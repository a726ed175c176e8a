#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;
class CameraService;
class InterruptorEnableEvent;
class InterruptorDisableEvent;

// Re-aims the camera while a given button is down, and back when it comes up.
class CameraPositionManager : public CustomBehaviour {
  WARPLING_COMPONENT(CameraPositionManager)
 public:
  void OnStart() override;

 private:
  void OnInterruptorEnable(const InterruptorEnableEvent& e);
  void OnInterruptorDisable(const InterruptorDisableEvent& e);

  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<CameraService> cameraService;
  engine::Vec3 defaultOffset{0, 0, 0};
  engine::Vec3 newOffset{0, 0, 0};
  engine::Ref<engine::SceneObject> interruptorToInteract;
};
