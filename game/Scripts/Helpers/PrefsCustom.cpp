/*
 * Maps booleans to integers and back; the default takes the same route, and the short GetBool
 * reads a missing key as false.
 */
#include "Helpers/PrefsCustom.hpp"

#include "engine/Core/SettingsStore.hpp"

bool PrefsCustom::GetBool(engine::SettingsStore& settings, const std::string& key, bool defaultValue) {
  return settings.GetInt(key, defaultValue ? 1 : 0) > 0;
}

bool PrefsCustom::GetBool(engine::SettingsStore& settings, const std::string& key) {
  return GetBool(settings, key, false);
}

void PrefsCustom::SetBool(engine::SettingsStore& settings, const std::string& key, bool value) {
  settings.SetInt(key, value ? 1 : 0);
}
