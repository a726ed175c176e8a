#pragma once
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine {

// A picture filling its rectangle (stretched; nine-sliced when the sprite
// says so). Hidden while disabled. Hit tests see it when raycastTarget is on.
class Image : public Component {
  WARPLING_COMPONENT(Image)
 public:
  SpriteRef GetSprite() const { return sprite; }
  void SetSprite(SpriteRef s) { sprite = s; }
  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  bool IsRaycastTarget() const { return raycastTarget; }
  void SetRaycastTarget(bool on) { raycastTarget = on; }

 private:
  SpriteRef sprite;
  Color color;
  bool raycastTarget = true;
};

}  // namespace engine
