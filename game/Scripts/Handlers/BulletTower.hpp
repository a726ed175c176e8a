#pragma once
#include "engine/Core/Assets.hpp"
#include "engine/Core/Component.hpp"
#include "engine/Core/Math.hpp"

// Fires a bullet from bulletSpawn every second, at the subclass's velocity.
class BulletTower : public engine::Component {
 public:
  void OnStart() override;

 protected:
  virtual engine::Vec2 BulletVelocity() const = 0;

  engine::Ref<engine::SceneObject> bulletSpawn;
  engine::TemplateRef bulletTemplate;

 private:
  engine::Routine InstantiateBullet();
};
