/*
 * Spawns the template unless the tag is found, so the template must carry it to stay single.
 */
#include "Initializers/SfxInitializer.hpp"

#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(SfxInitializer) { d.Field("sfxSubscriber", &SfxInitializer::sfxSubscriber); }

void SfxInitializer::OnStart() {
  auto& engine = GetEngine();
  if (engine.FindWithTag("SfxSubscriber")) return;
  engine.KeepAcrossLoads(engine.Spawn(sfxSubscriber, {0, 0, 0}));
}
