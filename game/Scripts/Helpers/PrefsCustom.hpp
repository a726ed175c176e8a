#pragma once
#include <string>

namespace engine {
class SettingsStore;
}

// Booleans in the settings store, as the integers 1 and 0. Anything above 0
// reads as true.
class PrefsCustom {
 public:
  static bool GetBool(engine::SettingsStore& settings, const std::string& key, bool defaultValue);
  static bool GetBool(engine::SettingsStore& settings, const std::string& key);
  static void SetBool(engine::SettingsStore& settings, const std::string& key, bool value);
};
