/*
 * Asks the platform at creation whether quitting is possible, and hands a press on to the engine.
 */
#include "Handlers/QuitGameHandler.hpp"

#include "engine/App/Platform.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(QuitGameHandler) { d.Operation("QuitGame", &QuitGameHandler::QuitGame); }

void QuitGameHandler::OnCreate() {
  if (!engine::Platform::CanQuit(GetEngine())) GetSceneObject().SetActive(false);
}

void QuitGameHandler::QuitGame() { GetEngine().RequestQuit(); }
