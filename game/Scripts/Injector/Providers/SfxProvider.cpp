/*
 * Describes the method through which the container creates and registers the sound effect service.
 */
#include "Injector/Providers/SfxProvider.hpp"

#include "Services/SfxService.hpp"

WARPLING_REGISTER(SfxProvider) { d.Provide("ProvideSfxService", &SfxProvider::ProvideSfxService); }

SfxService* SfxProvider::ProvideSfxService() { return GetSceneObject().AddComponent<SfxService>(); }
