#pragma once
#include "engine/Core/Assets.hpp"
#include "engine/Core/ComponentDescription.hpp"

// Releases a bubble at a random point of its rectangle every instantiationTimeGap seconds.
class WaterBubbleGenerator : public engine::Component {
  WARPLING_COMPONENT(WaterBubbleGenerator)
 public:
  void OnUpdate() override;

  engine::TemplateRef bubbleInstantiace;
  engine::Vec2 instantiationZone{1, 1};

 private:
  float instantiationTimeGap = 0.8f;
  float instantiationTimer = 0;
};
