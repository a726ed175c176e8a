#include "Helpers/LevelProgress.hpp"

#include "engine/Core/SettingsStore.hpp"

namespace {
// A copy of the game open since before another unlocked more never takes it back.
const bool MERGED = engine::SettingsStore::DeclareMerge(LevelProgress::KEY, engine::SettingsStore::Highest);
}  // namespace

int32_t LevelProgress::ForLevelSelect(const engine::SettingsStore& settings) {
  return settings.GetInt(KEY, SELECT_DEFAULT);
}

void LevelProgress::UnlockUpTo(engine::SettingsStore& settings, int32_t next) {
  if (settings.GetInt(KEY, WIN_DEFAULT) <= next) settings.SetInt(KEY, next);
}
