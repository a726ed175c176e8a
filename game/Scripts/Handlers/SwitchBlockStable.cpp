/*
 * Flips a block through its own isEnable flag, then copies the flag to the volume and the picture,
 * so either part may be absent.
 */
#include "Handlers/SwitchBlockStable.hpp"

#include "engine/Physics/Collider.hpp"
#include "engine/Render/SpriteRenderer.hpp"

WARPLING_REGISTER(SwitchBlockStable) {
  d.Field("enableBlock", &SwitchBlockStable::enableBlock)
      .Field("disableBlock", &SwitchBlockStable::disableBlock)
      .Field("isEnable", &SwitchBlockStable::isEnable)
      .Operation("ChangeBlockStatus", &SwitchBlockStable::ChangeBlockStatus);
}

// The designer matches isEnable to the volume's starting state; nothing is adjusted here.
void SwitchBlockStable::OnStart() {
  spriteDisplay = GetSceneObject().GetComponent<engine::SpriteRenderer>();
  boxCollider = GetSceneObject().GetComponent<engine::BoxCollider>();
}

void SwitchBlockStable::ChangeBlockStatus() {
  // Looks the parts up only when both are missing; one found part means the lookup has already
  // run.
  if (!boxCollider && !spriteDisplay) OnStart();
  isEnable = !isEnable;
  if (boxCollider) boxCollider->SetEnabled(isEnable);
  if (spriteDisplay) spriteDisplay->SetSprite(isEnable ? enableBlock : disableBlock);
}
