/*
 * Copies the chosen speed percentage into the engine's time, so 80 becomes 0.8.
 */
#include "Handlers/GameSpeedHandler.hpp"

#include "Helpers/AssistOptions.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(GameSpeedHandler) {}

// Applies the speed at once instead of waiting for the first update.
void GameSpeedHandler::OnEnable() { OnUpdate(); }

void GameSpeedHandler::OnUpdate() {
  GetEngine().GetTime().SetSpeed(static_cast<float>(AssistOptions::GameSpeedPercent(GetEngine().GetSettings())) / 100);
}

// The speed belongs to the engine and would otherwise outlast this component.
void GameSpeedHandler::OnDisable() { GetEngine().GetTime().SetSpeed(1); }
