#pragma once
#include "Helpers/BobMotion.hpp"
#include "engine/Core/ComponentDescription.hpp"

// Bobs a sprite up and down around its starting world position.
class SpriteMoveUpDown : public BobMotion {
  WARPLING_COMPONENT(SpriteMoveUpDown)
 public:
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool hasSprite = false;
};
