#pragma once
#include "engine/Core/ComponentDescription.hpp"

// Drifts its object in a random direction, drawn once, along its own axes.
class RandomMovementHandler : public engine::Component {
  WARPLING_COMPONENT(RandomMovementHandler)
 public:
  engine::Vec2 GetDirection() const { return direction; }
  // A drawn point scaled to length 1; a point at the centre gives no drift at all.
  static engine::Vec2 DirectionFrom(engine::Vec2 draw);

  void OnStart() override;
  void OnUpdate() override;

 private:
  float speed = 1;
  engine::Vec2 direction;
};
