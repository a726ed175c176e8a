/*
 * Declares a provider that the container finds through its interface and calls through its
 * description.
 */
#pragma once
#include "Injector/IDependencyProvider.hpp"
#include "engine/Core/ComponentDescription.hpp"

class CameraService;

// Supplies the scene's CameraService (priority 5).
class CameraProvider : public engine::Component, public DependencyInjection::IDependencyProvider {
  WARPLING_COMPONENT(CameraProvider)
 public:
  int32_t GetPriority() const override { return 5; }
  // Adds a new CameraService on every call, so call it once per scene.
  CameraService* ProvideCameraService();
};
