#include "Handlers/SwitchBlockHandler.hpp"

#include "engine/Core/Engine.hpp"
#include "engine/Physics/Collider.hpp"
#include "engine/Render/SpriteRenderer.hpp"

WARPLING_REGISTER(SwitchBlockHandler) {
  d.Field("disableBlock", &SwitchBlockHandler::disableBlock)
      .Field("enableBlock", &SwitchBlockHandler::enableBlock)
      .Field("blinkInterval", &SwitchBlockHandler::blinkInterval, {0.02f, 1})
      .Field("blinkAlpha", &SwitchBlockHandler::blinkAlpha, {0, 1})
      .Operation("SwitchBlockStart", &SwitchBlockHandler::SwitchBlockStart);
}

void SwitchBlockHandler::OnStart() {
  collisionVolume = GetSceneObject().GetComponent<engine::Collider>();
  spriteDisplay = GetSceneObject().GetComponent<engine::SpriteRenderer>();
  if (spriteDisplay) alpha_ = spriteDisplay->GetColor().a;
}

void SwitchBlockHandler::ShowLook(bool solid, float opacity) {
  if (!spriteDisplay) return;
  spriteDisplay->SetSprite(solid ? enableBlock : disableBlock);
  engine::Color c = spriteDisplay->GetColor();
  c.a = alpha_ * opacity;
  spriteDisplay->SetColor(c);
}

void SwitchBlockHandler::SwitchBlockStart() {
  // A block flipped before its own first-enabled step still finds its parts.
  if (!collisionVolume) OnStart();
  if (!collisionVolume) return;
  ++warning_;
  const bool enabled = !collisionVolume->IsEnabled();
  collisionVolume->SetEnabled(enabled);
  ShowLook(enabled);
}

void SwitchBlockHandler::Warn(float seconds) {
  if (!collisionVolume) OnStart();
  if (!collisionVolume) return;
  StartRoutine(Blink(++warning_, seconds));
}

// The see-through block first, then the own look, and so on; the block ends
// on its own look if no flip came to end the blink.
engine::Routine SwitchBlockHandler::Blink(int warning, float seconds) {
  const bool solid = collisionVolume->IsEnabled();
  bool ghost = true;
  for (float t = 0; t + 1e-4f < seconds; t += blinkInterval, ghost = !ghost) {
    if (ghost) ShowLook(true, blinkAlpha);
    else ShowLook(solid);
    co_await engine::WaitSeconds(blinkInterval);
    if (warning != warning_ || !collisionVolume) co_return;
  }
  ShowLook(solid);
}
