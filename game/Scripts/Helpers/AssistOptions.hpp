#pragma once
#include <array>
#include <string>

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

// The player's assists, kept in the settings store (docs/INPUT.md has the
// keys). Jumps forgive by default; "Exact jumps" gives the strict timing.
namespace AssistOptions {
inline constexpr const char* EXACT_JUMPS = "assist_exact_jumps";
// The older switch, from when jumps were exact by default: a stored 1 still
// means forgiving, whatever EXACT_JUMPS says, until exact jumps are chosen.
inline constexpr const char* FORGIVING_JUMPS = "assist_forgiving_jumps";
inline constexpr const char* GAME_SPEED = "assist_game_speed";
inline constexpr std::array<int, 4> GAME_SPEEDS = {100, 90, 75, 60};
// How long before landing a jump press is kept, and how long after walking
// off a ledge a jump is still taken, unless jumps are exact (seconds).
inline constexpr float JUMP_BUFFER = 0.1f, COYOTE_TIME = 0.1f;

bool ForgivingJumps(const engine::SettingsStore& settings);
// Stores the choice, and drops the older switch so it cannot override it.
void SetExactJumps(engine::SettingsStore& settings, bool exact);
// One of GAME_SPEEDS; anything else stored reads as 100.
int GameSpeedPercent(const engine::SettingsStore& settings);
// "key_jump" for "Jump": a key's name, or absent for the defaults.
std::string KeySetting(const std::string& action);
// Hands the stored keys of every bindable action to the input.
void ApplyKeyBindings(engine::Engine& engine);
}  // namespace AssistOptions
