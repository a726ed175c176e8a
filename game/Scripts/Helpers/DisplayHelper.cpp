/*
 * Keeps the switch in the settings store. SetFillScreenEnable only stores it; Apply must follow
 * for the renderer to get the new value.
 */
#include "Helpers/DisplayHelper.hpp"

#include "Helpers/PrefsCustom.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Render/RenderModule.hpp"

bool DisplayHelper::IsFillScreenEnable(const engine::SettingsStore& settings) {
  return settings.GetInt(FILL_SCREEN_IS_ENABLE, 1) != 0;
}

void DisplayHelper::SetFillScreenEnable(engine::SettingsStore& settings, bool fillScreen) {
  PrefsCustom::SetBool(settings, FILL_SCREEN_IS_ENABLE, fillScreen);
}

void DisplayHelper::Apply(engine::Engine& engine) {
  // Without a render module there is nothing to set.
  if (auto* render = engine.FindModule<engine::RenderModule>())
    render->SetFillWindow(IsFillScreenEnable(engine.GetSettings()));
}
