/*
 * Fills the label once at start-up, and does nothing when its object carries no TextLabel.
 */
#include "Handlers/GameVersionHandler.hpp"

#include <string>

#include "engine/Core/Engine.hpp"
#include "engine/UI/TextLabel.hpp"

WARPLING_REGISTER(GameVersionHandler) {}

void GameVersionHandler::OnStart() {
  if (auto* label = GetSceneObject().GetComponent<engine::TextLabel>())
    label->SetText(std::string("v") + engine::Engine::Version());
}
