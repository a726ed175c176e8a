#pragma once
#include "engine/Core/ComponentDescription.hpp"

namespace engine {
class RectTransform;
}

// Bobs an interface element up and down around its starting local position.
class ImageMoveUpDown : public engine::Component {
  WARPLING_COMPONENT(ImageMoveUpDown)
 public:
  void OnStart() override;
  void OnUpdate() override;

 private:
  float amplitude = 10;
  float frequency = 1;
  engine::Vec3 startPosition;
  engine::Ref<engine::RectTransform> rectTransform;
};
