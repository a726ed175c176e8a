/*
 * Reads the player's assists from the settings store, falling back to defaults for absent or
 * unlisted values, and passes the stored keys to the input.
 */
#include "Helpers/AssistOptions.hpp"

#include <algorithm>
#include <cctype>

#include "engine/Core/Engine.hpp"

namespace AssistOptions {

bool ForgivingJumps(const engine::SettingsStore& settings) {
  // With neither key stored the second test is 0 <= 0, so jumps forgive.
  return settings.GetInt(FORGIVING_JUMPS, 0) > 0 || settings.GetInt(EXACT_JUMPS, 0) <= 0;
}

void SetExactJumps(engine::SettingsStore& settings, bool exact) {
  engine::SettingsStore::Batch batch(settings);
  settings.SetInt(EXACT_JUMPS, exact ? 1 : 0);
  if (settings.HasKey(FORGIVING_JUMPS)) settings.DeleteKey(FORGIVING_JUMPS);
}

int GameSpeedPercent(const engine::SettingsStore& settings) {
  const int stored = settings.GetInt(GAME_SPEED, 100);
  // A stored 80 is not in the list and gives 100.
  return std::find(GAME_SPEEDS.begin(), GAME_SPEEDS.end(), stored) != GAME_SPEEDS.end() ? stored : 100;
}

std::string KeySetting(const std::string& action) {
  std::string key = "key_";
  // The cast matters because std::tolower is undefined for negative char values.
  for (char c : action) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

void ApplyKeyBindings(engine::Engine& engine) {
  engine::InputState& input = engine.GetInput();
  const engine::SettingsStore& settings = engine.GetSettings();
  for (const char* action : engine::InputState::BINDABLE_ACTIONS) {
    const std::string key = settings.GetString(KeySetting(action), "");
    // An action with no stored key is still handed over, as an empty list.
    input.SetKeys(action, key.empty() ? std::vector<std::string>{} : std::vector<std::string>{key});
  }
}

}  // namespace AssistOptions
