#include "Handlers/CollectCollectibleHandler.hpp"

#include "EventSystem/Event/Collectible/CollectiblePickedUp.hpp"
#include "Services/EffectService.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Services/SfxService.hpp"
#include "engine/Engine.hpp"

static engine::Vec2 Flat(engine::Vec3 p) { return {p.x, p.y}; }

WARPLING_REGISTER(CollectCollectibleHandler) {
  d.Inject("effectService", &CollectCollectibleHandler::effectService)
      .Inject("sfxService", &CollectCollectibleHandler::sfxService)
      .Inject("eventDispatcherService", &CollectCollectibleHandler::eventDispatcherService);
}

void CollectCollectibleHandler::OnTriggerEnter(const engine::TriggerContact& contact) {
  // The object answers until the end of the frame: a second volume of the
  // player entering in the same step must not take it twice.
  if (taken_ || !contact.other || !contact.other->CompareTag("Player")) return;
  taken_ = true;
  sfxService->PlayDiamondAudio(0.3f);
  effectService->InstantiateCollectibleFragment(Flat(GetSceneObject().GetPosition()));
  eventDispatcherService->DispatchEvent(CollectiblePickedUp());
  GetEngine().Destroy(&GetSceneObject());
}
