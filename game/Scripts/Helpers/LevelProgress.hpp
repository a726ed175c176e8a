#pragma once
#include <cstdint>

namespace engine {
class SettingsStore;
}  // namespace engine

// The furthest level unlocked, one key in the settings store. A fresh game
// reads as 0 on the level select and as 1 when a level is won: both leave
// Level1 and Level2 open, and the two readers keep their own defaults.
namespace LevelProgress {
inline constexpr const char* KEY = "levelProgression";
inline constexpr int32_t SELECT_DEFAULT = 0, WIN_DEFAULT = 1;

int32_t ForLevelSelect(const engine::SettingsStore& settings);
// Unlocks `next` unless a level further on is open already.
void UnlockUpTo(engine::SettingsStore& settings, int32_t next);
}  // namespace LevelProgress
