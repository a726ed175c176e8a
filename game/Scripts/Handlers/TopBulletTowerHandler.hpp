#pragma once
#include "engine/Core/Assets.hpp"
#include "engine/Core/ComponentDescription.hpp"

// Fires a bullet straight down at 4 units per second, every second.
class TopBulletTowerHandler : public engine::Component {
  WARPLING_COMPONENT(TopBulletTowerHandler)
 public:
  void OnStart() override;

 private:
  engine::Routine InstantiateBullet();

  engine::Ref<engine::SceneObject> bulletSpawn;
  engine::TemplateRef bulletTemplate;

};
