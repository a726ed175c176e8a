#pragma once
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine {

// A background picture repeated sideways across the whole view, following a
// fraction of the camera's motion: 0 moves with the world, 1 stays put on
// the screen (infinitely far away). The object's position places one copy.
class ParallaxLayer : public Component {
  WARPLING_COMPONENT(ParallaxLayer)
 public:
  SpriteRef GetSprite() const { return sprite; }
  float GetFactor() const { return factor; }
  float GetVerticalFactor() const { return verticalFactor; }
  Color GetColor() const { return color; }
  int GetSortingOrder() const { return sortingOrder; }

  void OnAttach() override;
  void OnDetach() override;

 private:
  SpriteRef sprite;
  float factor = 0.5f;
  float verticalFactor = 0;
  Color color;
  int sortingOrder = -100;
};

}  // namespace engine
