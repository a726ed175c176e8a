#include "Handlers/LeftBulletTowerHandler.hpp"

#include "engine/Engine.hpp"
#include "engine/Physics/Rigidbody.hpp"

WARPLING_REGISTER(LeftBulletTowerHandler) {
  d.Field("bulletSpawn", &LeftBulletTowerHandler::bulletSpawn)
      .Field("bulletTemplate", &LeftBulletTowerHandler::bulletTemplate)
      .Field("bulletSpeed", &LeftBulletTowerHandler::bulletSpeed);
}

void LeftBulletTowerHandler::OnStart() { StartRoutine(InstantiateBullet()); }

// The spawned bullet is not tracked: ground, a block or its lifetime ends it.
engine::Routine LeftBulletTowerHandler::InstantiateBullet() {
  for (;;) {
    co_await engine::WaitSeconds(1);
    if (!bulletSpawn || !bulletTemplate) continue;
    engine::SceneObject* bullet = GetEngine().Spawn(bulletTemplate, bulletSpawn->GetPosition());
    if (auto* body = bullet->GetComponent<engine::Rigidbody>()) body->SetVelocity({bulletSpeed, 0});
  }
}
