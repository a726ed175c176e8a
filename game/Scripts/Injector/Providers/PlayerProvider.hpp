/*
 * Declares a provider whose service is created after those of priority 1 and 2.
 */
#pragma once
#include "Injector/IDependencyProvider.hpp"
#include "engine/Core/ComponentDescription.hpp"

class PlayerService;

// Supplies the scene's PlayerService (priority 5).
class PlayerProvider : public engine::Component, public DependencyInjection::IDependencyProvider {
  WARPLING_COMPONENT(PlayerProvider)
 public:
  int32_t GetPriority() const override { return 5; }
  // Each call adds a new PlayerService to this object, so the result should be kept.
  PlayerService* ProvidePlayerService();
};
