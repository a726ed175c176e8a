#include "Helpers/Rotation.hpp"

#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(Rotation) {
  d.Field("rotationsPerMinute", &Rotation::rotationsPerMinute);
  d.Field("rotationDirection", &Rotation::rotationDirection);
}

void Rotation::OnPhysicsStep() {
  // 6 turns a turn per minute into degrees per second.
  const float degrees = rotationsPerMinute * 6.0f * GetTime().FixedDeltaTime();
  GetSceneObject().Rotate(rotationDirection ? degrees : -degrees);
}
