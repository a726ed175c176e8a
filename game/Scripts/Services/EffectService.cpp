/*
 * Places effect copies in the z = 0 plane around a requested point. Bursts go through Scatter,
 * which draws a random offset for each copy; single marks are spawned directly at the point.
 */
#include "Services/EffectService.hpp"

#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(EffectService) {}

void EffectService::Scatter(const engine::TemplateRef& templ, int count, engine::Vec2 position, float spreadX,
                            float spreadY) {
  // Leaves before the generator is touched, so an unset template uses up no random numbers.
  if (!templ) return;
  auto& random = GetRandom();
  for (int i = 0; i < count; ++i) {
    const float dx = random.Range(-spreadX, spreadX);
    const float dy = random.Range(-spreadY, spreadY);
    // A full scene has no room for the rest either; play goes on without them.
    if (!GetEngine().SpawnEffect(templ, engine::Vec3(position.x + dx, position.y + dy, 0))) return;
  }
}

void EffectService::InstantiateDustEffect(engine::Vec2 position) {
  // Wide and flat: at (2, 1) the six copies land with x in 1.6 to 2.4 and y in 0.9 to 1.1.
  Scatter(dustEffectTemplate, 6, position, 0.4f, 0.1f);
}

void EffectService::InstantiateCollectibleFragment(engine::Vec2 position) {
  Scatter(collectibleFragmentTemplate, 8, position, 0.2f, 0.2f);
}

void EffectService::InstantiateTeleporterEffect(engine::Vec2 position) {
  Scatter(teleporterParticleTemplate, 8, position, 0.4f, 0.4f);
}

void EffectService::InstantiateBulletDestroyEffect(engine::Vec2 position) {
  GetEngine().SpawnEffect(bulletDestroyEffectTemplate, engine::Vec3(position.x, position.y, 0));
}

void EffectService::InstantiateRefusedMark(engine::Vec2 position) {
  GetEngine().SpawnEffect(refusedMarkTemplate, engine::Vec3(position.x, position.y, 0));
}
