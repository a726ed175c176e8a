#pragma once
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine {
class Collider;
class SpriteRenderer;
}  // namespace engine

// A timed switch block: each SwitchBlockStart flips its collision volume and
// picture. Warn blinks it between its own look and a see-through solid block,
// which reads as "going" on a solid block and "coming" on an open one; only
// the picture changes, never the volume.
class SwitchBlockHandler : public engine::Component {
  WARPLING_COMPONENT(SwitchBlockHandler)
 public:
  void OnStart() override;
  void SwitchBlockStart();
  void Warn(float seconds);

 private:
  engine::Routine Blink(int warning, float seconds);
  void ShowLook(bool solid, float opacity = 1);

  engine::Ref<engine::Collider> collisionVolume;
  engine::Ref<engine::SpriteRenderer> spriteDisplay;
  engine::SpriteRef disableBlock;
  engine::SpriteRef enableBlock;
  float blinkInterval = 0.125f;
  float blinkAlpha = 0.45f;
  int warning_ = 0;  // a flip or a new warning ends the running blink
  float alpha_ = 1;  // the designer's own opacity, which the blink scales
};
