/*
 * Moves its object in a straight line: OnStart draws a direction and a rotation, and OnUpdate
 * turns each frame's step by the current rotation before applying it.
 */
#include "Handlers/RandomMovementHandler.hpp"

#include <cmath>
#include <numbers>

#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(RandomMovementHandler) { d.Field("speed", &RandomMovementHandler::speed); }

engine::Vec2 RandomMovementHandler::DirectionFrom(engine::Vec2 draw) {
  const float length = draw.Length();
  // A draw of (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8).
  return length > 0.00001f ? draw / length : engine::Vec2{0, 0};
}

void RandomMovementHandler::OnStart() {
  direction = DirectionFrom(GetRandom().InsideUnitCircle());
  GetSceneObject().SetRotation(static_cast<float>(GetRandom().Range(0, 2) * 90));
}

void RandomMovementHandler::OnUpdate() {
  auto& self = GetSceneObject();
  const engine::Vec2 step = direction * (speed * GetTime().DeltaTime());
  // Along the object's own axes: a quarter turn turns the drift with it.
  const float radians = self.GetRotation() * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians), s = std::sin(radians);
  // At 90 degrees c is 0 and s is 1, so a step of (1, 0) becomes (0, 1).
  self.Translate({step.x * c - step.y * s, step.x * s + step.y * c, 0});
}
