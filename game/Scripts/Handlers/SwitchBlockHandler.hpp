#pragma once
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine {
class Collider;
class SpriteRenderer;
}  // namespace engine

// A timed switch block: each SwitchBlockStart flips its collision volume and picture.
class SwitchBlockHandler : public engine::Component {
  WARPLING_COMPONENT(SwitchBlockHandler)
 public:
  void OnStart() override;
  void SwitchBlockStart();

 private:
  engine::Ref<engine::Collider> collisionVolume;
  engine::Ref<engine::SpriteRenderer> spriteDisplay;
  engine::SpriteRef disableBlock;
  engine::SpriteRef enableBlock;
};
