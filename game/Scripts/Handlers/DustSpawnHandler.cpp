/*
 * Binds the spawn point that GetDustSpawner hands out to callers.
 */
#include "Handlers/DustSpawnHandler.hpp"

WARPLING_REGISTER(DustSpawnHandler) { d.Field("dustSpawner", &DustSpawnHandler::dustSpawner); }
