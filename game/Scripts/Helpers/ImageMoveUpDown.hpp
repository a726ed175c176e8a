#pragma once
#include "Helpers/BobMotion.hpp"
#include "engine/Core/ComponentDescription.hpp"

namespace engine {
class RectTransform;
}

// Bobs an interface element up and down around its starting local position.
class ImageMoveUpDown : public BobMotion {
  WARPLING_COMPONENT(ImageMoveUpDown)
 public:
  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::RectTransform> rectTransform;
};
