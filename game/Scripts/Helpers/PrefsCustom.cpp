#include "Helpers/PrefsCustom.hpp"

#include "engine/Core/Engine.hpp"

bool PrefsCustom::GetBool(const std::string& key, bool defaultValue) {
  return engine::Engine::Current().GetSettings().GetInt(key, defaultValue ? 1 : 0) > 0;
}

bool PrefsCustom::GetBool(const std::string& key) { return GetBool(key, false); }

void PrefsCustom::SetBool(const std::string& key, bool value) {
  engine::Engine::Current().GetSettings().SetInt(key, value ? 1 : 0);
}
