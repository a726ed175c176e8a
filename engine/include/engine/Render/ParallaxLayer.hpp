#pragma once
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine {

// A background picture repeated sideways across the whole view, following a
// fraction of the camera's motion: 0 moves with the world, 1 stays put on
// the screen (infinitely far away). The object's position places one copy.
// A layer that keeps to the view vertically (vertical factor 1) is laid out
// for a view 11.25 units tall: in a taller or shorter view its offset from the
// view's centre grows or shrinks with it, so a band drawn at the bottom stays
// at the bottom, and a `fillHeight` layer (a sky) is stretched to cover it.
class ParallaxLayer : public Component {
  WARPLING_COMPONENT(ParallaxLayer)
 public:
  SpriteRef GetSprite() const { return sprite; }
  float GetFactor() const { return factor; }
  float GetVerticalFactor() const { return verticalFactor; }
  Color GetColor() const { return color; }
  int GetSortingOrder() const { return sortingOrder; }
  bool GetFillHeight() const { return fillHeight; }

  void OnAttach() override;
  void OnDetach() override;

 private:
  SpriteRef sprite;
  float factor = 0.5f;
  float verticalFactor = 0;
  Color color;
  int sortingOrder = -100;
  bool fillHeight = false;
};

}  // namespace engine
