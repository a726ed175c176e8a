#pragma once
#include "Injector/IDependencyProvider.hpp"
#include "engine/Core/ComponentDescription.hpp"

class SfxService;

// Supplies the scene's SfxService (priority 2).
class SfxProvider : public engine::Component, public DependencyInjection::IDependencyProvider {
  WARPLING_COMPONENT(SfxProvider)
 public:
  int32_t GetPriority() const override { return 2; }
  // Adds a new SfxService to this object; its creation step runs at once.
  SfxService* ProvideSfxService();
};
