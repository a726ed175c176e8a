/*
 * Makes the player service available to the container by describing the method that adds it to
 * this object.
 */
#include "Injector/Providers/PlayerProvider.hpp"

#include "Services/PlayerService.hpp"

WARPLING_REGISTER(PlayerProvider) { d.Provide("ProvidePlayerService", &PlayerProvider::ProvidePlayerService); }

PlayerService* PlayerProvider::ProvidePlayerService() { return GetSceneObject().AddComponent<PlayerService>(); }
