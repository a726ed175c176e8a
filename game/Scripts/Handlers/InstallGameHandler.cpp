/*
 * Shows the row by what the platform reports at each enable, and hides it after an install request
 * without looking at the outcome.
 */
#include "Handlers/InstallGameHandler.hpp"

#include "engine/App/Platform.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(InstallGameHandler) {
  d.Field("row", &InstallGameHandler::row);
  d.Operation("InstallGame", &InstallGameHandler::InstallGame);
}

void InstallGameHandler::OnEnable() {
  if (row) row->SetActive(engine::Platform::CanInstall(GetEngine()));
}

void InstallGameHandler::InstallGame() {
  engine::Platform::Install(GetEngine());
  if (row) row->SetActive(false);
}
