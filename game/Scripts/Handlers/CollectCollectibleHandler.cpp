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
  // Taken with the character's first volume; the object answers until the end
  // of the frame, so taken_ also stops a second character volume in this step.
  if (!inside_.Enter(contact) || taken_ || !contact.other->CompareTag("Player")) return;
  taken_ = true;
  sfxService->PlayDiamondAudio(0.3f);
  effectService->InstantiateCollectibleFragment(Flat(GetSceneObject().GetPosition()));
  eventDispatcherService->DispatchEvent(CollectiblePickedUp());
  GetEngine().Destroy(&GetSceneObject());
}
