/*
 * Describes the provide method to the container, which calls it to add the service to the
 * provider's own object.
 */
#include "Injector/Providers/CameraProvider.hpp"

#include "Services/CameraService.hpp"

WARPLING_REGISTER(CameraProvider) { d.Provide("ProvideCameraService", &CameraProvider::ProvideCameraService); }

CameraService* CameraProvider::ProvideCameraService() { return GetSceneObject().AddComponent<CameraService>(); }
