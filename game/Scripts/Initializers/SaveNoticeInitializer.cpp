/*
 * Spawns the save notice at start unless a SaveNoticeHandler is already found, which keeps later
 * scenes from adding a second.
 */
#include "Initializers/SaveNoticeInitializer.hpp"

#include "Handlers/SaveNoticeHandler.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(SaveNoticeInitializer) { d.Field("saveNotice", &SaveNoticeInitializer::saveNotice); }

void SaveNoticeInitializer::OnStart() {
  auto& engine = GetEngine();
  if (engine.FindObjectOfType<SaveNoticeHandler>()) return;
  engine.KeepAcrossLoads(engine.Spawn(saveNotice, {0, 0, 0}));
}
