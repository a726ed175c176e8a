#include "Handlers/BulletTower.hpp"

#include "engine/Engine.hpp"
#include "engine/Physics/Rigidbody.hpp"

void BulletTower::OnStart() { StartRoutine(InstantiateBullet()); }

// The spawned bullet is not tracked: ground, a block or its lifetime ends it.
engine::Routine BulletTower::InstantiateBullet() {
  for (;;) {
    co_await engine::WaitSeconds(1);
    if (!bulletSpawn || !bulletTemplate) continue;
    engine::SceneObject* bullet = GetEngine().Spawn(bulletTemplate, bulletSpawn->GetPosition());
    if (auto* body = bullet->GetComponent<engine::Rigidbody>()) body->SetVelocity(BulletVelocity());
  }
}
