/*
 * Shows the button only if the project's link passes the web-link check, and opens that link on
 * request.
 */
#include "Handlers/MoreGameHandler.hpp"

#include "engine/App/Platform.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(MoreGameHandler) { d.Operation("OpenMoreGames", &MoreGameHandler::OpenMoreGames); }

void MoreGameHandler::OnCreate() {
  const std::string& url = GetEngine().GetAssets().Project().moreGamesUrl;
  if (engine::Platform::IsWebLink(url)) return;
  // An empty link hides the button silently; only a non-empty one that fails the check is logged.
  if (!url.empty())
    GetEngine().GetLog().Warning("project.json: moreGamesUrl '" + url +
                                 "' is not an http or https link; no More games");
  GetSceneObject().SetActive(false);
}

void MoreGameHandler::OpenMoreGames() {
  engine::Platform::OpenURL(GetEngine(), GetEngine().GetAssets().Project().moreGamesUrl);
}
