#pragma once
#include "Injector/IDependencyProvider.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;

// Supplies the scene's EventDispatcherService (priority 1).
class EventDispatcherProvider : public engine::Component, public DependencyInjection::IDependencyProvider {
  WARPLING_COMPONENT(EventDispatcherProvider)
 public:
  int32_t GetPriority() const override { return 1; }
  // Adds a new EventDispatcherService to this object; its creation step runs at once.
  EventDispatcherService* ProvideEventDispatcherService();
};
