#pragma once
#include "Handlers/BulletTower.hpp"
#include "engine/Core/ComponentDescription.hpp"

// Fires a bullet straight down at 4 units per second, every second.
class TopBulletTowerHandler : public BulletTower {
  WARPLING_COMPONENT(TopBulletTowerHandler)

 protected:
  engine::Vec2 BulletVelocity() const override { return {0, -4}; }
};
