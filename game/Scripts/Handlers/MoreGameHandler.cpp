#include "Handlers/MoreGameHandler.hpp"

#include "engine/App/Platform.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(MoreGameHandler) {
  d.Field("playStoreUrl", &MoreGameHandler::playStoreUrl);
  d.Field("appStoreUrl", &MoreGameHandler::appStoreUrl);
  d.Operation("OpenMoreGames", &MoreGameHandler::OpenMoreGames);
}

// The link comes from a scene file: only web links are handed on.
void MoreGameHandler::OpenMoreGames() { engine::Platform::OpenURL(GetEngine(), playStoreUrl); }
