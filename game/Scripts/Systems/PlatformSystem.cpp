/*
 * Moves an object towards one of two points at each physics step, with Toggle switching between
 * them.
 */
#include "Systems/PlatformSystem.hpp"

#include "engine/Core/Time.hpp"

WARPLING_REGISTER(PlatformSystem) {
  d.Field("speed", &PlatformSystem::speed)
      .Field("startPoint", &PlatformSystem::startPoint)
      .Field("endPoint", &PlatformSystem::endPoint)
      .Field("objectToMove", &PlatformSystem::objectToMove)
      .Field("isEnable", &PlatformSystem::isEnable)
      .Operation("Toggle", &PlatformSystem::Toggle);
}

void PlatformSystem::OnPhysicsStep() {
  // Chosen afresh at each step, so a toggle midway turns the object back from where it is. Just
  // the point now aimed at has to exist.
  const auto& target = isEnable ? endPoint : startPoint;
  if (!objectToMove || !target) return;
  objectToMove->SetPosition(
      engine::StepTowards(objectToMove->GetPosition(), target->GetPosition(), speed, GetTime().FixedDeltaTime()));
}
