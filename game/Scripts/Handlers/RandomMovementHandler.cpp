#include "Handlers/RandomMovementHandler.hpp"

#include <cmath>
#include <numbers>

#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(RandomMovementHandler) { d.Field("speed", &RandomMovementHandler::speed); }

void RandomMovementHandler::OnStart() {
  const engine::Vec2 p = GetRandom().InsideUnitCircle();
  const float length = p.Length();
  direction = length > 0.00001f ? p / length : engine::Vec2{0, 0};
  GetSceneObject().SetRotation(static_cast<float>(GetRandom().Range(0, 2) * 90));
}

void RandomMovementHandler::OnUpdate() {
  auto& self = GetSceneObject();
  const engine::Vec2 step = direction * (speed * GetTime().DeltaTime());
  // Along the object's own axes: a quarter turn turns the drift with it.
  const float radians = self.GetRotation() * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians), s = std::sin(radians);
  self.Translate({step.x * c - step.y * s, step.x * s + step.y * c, 0});
}
