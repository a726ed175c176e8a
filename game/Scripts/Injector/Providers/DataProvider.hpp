#pragma once
#include "Injector/IDependencyProvider.hpp"
#include "engine/Core/ComponentDescription.hpp"

class DataService;

// Supplies the scene's DataService (priority 5).
class DataProvider : public engine::Component, public DependencyInjection::IDependencyProvider {
  WARPLING_COMPONENT(DataProvider)
 public:
  int32_t GetPriority() const override { return 5; }
  // Adds a new DataService to this object; its creation step runs at once.
  DataService* ProvideDataService();
};
