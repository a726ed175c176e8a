#include "Handlers/BulletHandler.hpp"

#include "Services/EffectService.hpp"
#include "engine/Engine.hpp"

static engine::Vec2 Flat(engine::Vec3 p) { return {p.x, p.y}; }

WARPLING_REGISTER(BulletHandler) { d.Inject("effectService", &BulletHandler::effectService); }

void BulletHandler::OnTriggerEnter(const engine::TriggerContact& contact) {
  if (destroyed_ || !contact.other) return;
  if (contact.Layer() != GetEngine().GetAssets().Project().LayerIndex("Ground")) return;
  // Removal is deferred: a second ground volume in the same step must not burst again.
  destroyed_ = true;
  effectService->InstantiateBulletDestroyEffect(Flat(GetSceneObject().GetPosition()));
  GetEngine().Destroy(&GetSceneObject());
}
