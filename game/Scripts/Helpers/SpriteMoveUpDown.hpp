#pragma once
#include "engine/Core/ComponentDescription.hpp"

// Bobs a sprite up and down around its starting world position.
class SpriteMoveUpDown : public engine::Component {
  WARPLING_COMPONENT(SpriteMoveUpDown)
 public:
  void OnStart() override;
  void OnUpdate() override;

 private:
  float amplitude = 10;
  float frequency = 1;
  engine::Vec3 startPosition;
  bool hasSprite = false;
};
