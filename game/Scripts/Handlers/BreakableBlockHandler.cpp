#include "Handlers/BreakableBlockHandler.hpp"

#include "Services/EffectService.hpp"
#include "engine/Engine.hpp"
#include "engine/Render/ParticleSystem.hpp"
#include "engine/Render/SpriteRenderer.hpp"

static engine::Vec2 Flat(engine::Vec3 p) { return {p.x, p.y}; }

WARPLING_REGISTER(BreakableBlockHandler) {
  d.Inject("effectService", &BreakableBlockHandler::effectService).Field("sprites", &BreakableBlockHandler::sprites);
}

void BreakableBlockHandler::OnStart() { spriteDisplay = GetSceneObject().GetComponent<engine::SpriteRenderer>(); }

void BreakableBlockHandler::OnTriggerEnter(const engine::TriggerContact& contact) {
  if (!contact.other || !contact.other->CompareTag("Bullet")) return;
  engine::SceneObject& bullet = *contact.other;
  // A bullet reported twice in one step (two of its volumes) is one hit.
  if (bullet.IsDestroyScheduled()) return;
  effectService->InstantiateBulletDestroyEffect(Flat(bullet.GetPosition()));
  GetEngine().Destroy(&bullet);
  if (broken_) return;
  ++breakCounter;
  if (breakCounter < static_cast<int>(sprites.size())) {
    if (spriteDisplay) spriteDisplay->SetSprite(sprites[static_cast<size_t>(breakCounter)]);
    return;
  }
  Break();
}

// The particles move to the block's parent so that they outlive it.
void BreakableBlockHandler::Break() {
  broken_ = true;
  engine::SceneObject& block = GetSceneObject();
  for (auto* particles : block.GetComponentsInChildren<engine::ParticleSystem>()) {
    if (!particles->IsEnabled()) continue;
    engine::SceneObject& holder = particles->GetSceneObject();
    if (&holder == &block) continue;  // on the block itself it goes with it
    holder.SetParent(block.GetParent(), true);
    particles->Play();
  }
  GetEngine().Destroy(&block);
}
