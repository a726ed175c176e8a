/*
 * Describes the provide method to the container and adds the music service beside the provider
 * when called.
 */
#include "Injector/Providers/MusicProvider.hpp"

#include "Services/MusicService.hpp"

WARPLING_REGISTER(MusicProvider) { d.Provide("ProvideMusicService", &MusicProvider::ProvideMusicService); }

MusicService* MusicProvider::ProvideMusicService() { return GetSceneObject().AddComponent<MusicService>(); }
