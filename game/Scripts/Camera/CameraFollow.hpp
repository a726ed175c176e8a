#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class PlayerService;

// Moves the main camera toward the character plus an offset every frame,
// through the critically damped smoothing. The camera's z is left alone.
class CameraFollow : public CustomBehaviour {
  WARPLING_COMPONENT(CameraFollow)
 public:
  void SetOffset(engine::Vec3 newOffset) { offset = newOffset; }
  engine::Vec3 GetOffset() const { return offset; }

  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Ref<PlayerService> playerService;
  engine::Vec3 offset{0, 0, 0};
  float damping = 0.15f;
  engine::Ref<engine::SceneObject> target;
  engine::Vec3 vel{0, 0, 0};
};
