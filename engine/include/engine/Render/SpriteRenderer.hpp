#pragma once
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine {

// Draws a picture at its object's transform. Hidden while disabled.
// Higher sorting orders draw on top; ties in creation order.
class SpriteRenderer : public Component {
  WARPLING_COMPONENT(SpriteRenderer)
 public:
  SpriteRef GetSprite() const { return sprite; }
  void SetSprite(SpriteRef s) { sprite = s; }
  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  bool GetFlipX() const { return flipX; }
  void SetFlipX(bool f) { flipX = f; }
  bool GetFlipY() const { return flipY; }
  void SetFlipY(bool f) { flipY = f; }
  int GetSortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int o) { sortingOrder = o; }

  void OnAttach() override;
  void OnDetach() override;

 private:
  SpriteRef sprite;
  Color color;
  bool flipX = false, flipY = false;
  int sortingOrder = 0;
};

}  // namespace engine
