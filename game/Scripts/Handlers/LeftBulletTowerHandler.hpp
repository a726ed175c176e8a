#pragma once
#include "Handlers/BulletTower.hpp"
#include "engine/Core/ComponentDescription.hpp"

// Fires a bullet sideways every second (bulletSpeed's sign gives the side).
class LeftBulletTowerHandler : public BulletTower {
  WARPLING_COMPONENT(LeftBulletTowerHandler)

 protected:
  engine::Vec2 BulletVelocity() const override { return {bulletSpeed, 0}; }

 private:
  float bulletSpeed = -5;
};
