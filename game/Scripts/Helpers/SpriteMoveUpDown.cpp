/*
 * Bobs around the world position read at start, so a moving parent does not carry the sprite
 * along. Without a SpriteRenderer it does nothing.
 */
#include "Helpers/SpriteMoveUpDown.hpp"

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
  if (hasSprite) GetSceneObject().SetPosition(BobbedPosition());
}
