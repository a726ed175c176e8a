#include "Helpers/SpriteMoveUpDown.hpp"

#include <cmath>

#include "engine/Core/Engine.hpp"
#include "engine/Render/SpriteRenderer.hpp"

WARPLING_REGISTER(SpriteMoveUpDown) {
  d.Field("amplitude", &SpriteMoveUpDown::amplitude);
  d.Field("frequency", &SpriteMoveUpDown::frequency);
}

void SpriteMoveUpDown::OnStart() {
  hasSprite = GetSceneObject().GetComponent<engine::SpriteRenderer>() != nullptr;
  if (hasSprite) startPosition = GetSceneObject().GetPosition();
}

void SpriteMoveUpDown::OnUpdate() {
  if (!hasSprite) return;
  const float t = static_cast<float>(GetTime().TimeSinceStart());
  GetSceneObject().SetPosition({startPosition.x, startPosition.y + amplitude * std::sin(t * frequency), startPosition.z});
}
