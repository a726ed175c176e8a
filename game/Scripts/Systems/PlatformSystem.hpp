#pragma once
#include "engine/Core/ComponentDescription.hpp"

// A two-point platform: heads for endPoint while enabled, else for startPoint,
// for ever (it keeps stepping across the end it reached).
class PlatformSystem : public engine::Component {
  WARPLING_COMPONENT(PlatformSystem)
 public:
  void OnPhysicsStep() override;
  void Toggle() { isEnable = !isEnable; }
  bool IsEnable() const { return isEnable; }

 private:
  float speed = 2;
  engine::Ref<engine::SceneObject> startPoint;
  engine::Ref<engine::SceneObject> endPoint;
  engine::Ref<engine::SceneObject> objectToMove;
  bool isEnable = false;
};
