#include "Handlers/BulletHandler.hpp"

#include "Services/EffectService.hpp"
#include "engine/Engine.hpp"

WARPLING_REGISTER(BulletHandler) { d.Inject("effectService", &BulletHandler::effectService); }

void BulletHandler::OnTriggerEnter(const engine::TriggerContact& contact) {
  if (destroyed_ || !contact.other) return;
  if (contact.Layer() != GetEngine().GetAssets().Project().LayerIndex("Ground")) return;
  // Removal is deferred: a second ground volume in the same step must not burst again.
  destroyed_ = true;
  effectService->InstantiateBulletDestroyEffect(GetSceneObject().GetPosition());
  GetEngine().Destroy(&GetSceneObject());
}
