#pragma once
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine {
class BoxCollider;
class SpriteRenderer;
}  // namespace engine

// A stable switch block: solid or open, flipped by the switch-block buttons.
class SwitchBlockStable : public engine::Component {
  WARPLING_COMPONENT(SwitchBlockStable)
 public:
  void OnStart() override;
  void ChangeBlockStatus();
  bool IsEnable() const { return isEnable; }

 private:
  engine::Ref<engine::SpriteRenderer> spriteDisplay;
  engine::Ref<engine::BoxCollider> boxCollider;
  engine::SpriteRef enableBlock;
  engine::SpriteRef disableBlock;
  bool isEnable = true;
};
