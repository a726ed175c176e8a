/*
 * Flips a block by inverting its collision volume. The volume's enabled state is the only record
 * of which way the block stands, and the picture follows it.
 */
#include "Handlers/SwitchBlockHandler.hpp"

#include "engine/Physics/Collider.hpp"
#include "engine/Render/SpriteRenderer.hpp"

WARPLING_REGISTER(SwitchBlockHandler) {
  d.Field("disableBlock", &SwitchBlockHandler::disableBlock)
      .Field("enableBlock", &SwitchBlockHandler::enableBlock)
      .Operation("SwitchBlockStart", &SwitchBlockHandler::SwitchBlockStart);
}

void SwitchBlockHandler::OnStart() {
  collisionVolume = GetSceneObject().GetComponent<engine::Collider>();
  spriteDisplay = GetSceneObject().GetComponent<engine::SpriteRenderer>();
}

void SwitchBlockHandler::SwitchBlockStart() {
  // A block flipped before its own first-enabled step still finds its parts.
  if (!collisionVolume) OnStart();
  // With no volume there is no state to invert, so the picture stays as it is too.
  if (!collisionVolume) return;
  const bool enabled = !collisionVolume->IsEnabled();
  collisionVolume->SetEnabled(enabled);
  if (spriteDisplay) spriteDisplay->SetSprite(enabled ? enableBlock : disableBlock);
}
