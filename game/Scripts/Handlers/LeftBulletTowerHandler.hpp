#pragma once
#include "engine/Core/Assets.hpp"
#include "engine/Core/ComponentDescription.hpp"

// Fires a bullet sideways every second (bulletSpeed's sign gives the side).
class LeftBulletTowerHandler : public engine::Component {
  WARPLING_COMPONENT(LeftBulletTowerHandler)
 public:
  void OnStart() override;

 private:
  engine::Routine InstantiateBullet();

  engine::Ref<engine::SceneObject> bulletSpawn;
  engine::TemplateRef bulletTemplate;
  float bulletSpeed = -4;
};
