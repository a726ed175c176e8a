/*
 * Declares a provider in the earliest priority group, level with the event dispatcher's.
 */
#pragma once
#include "Injector/IDependencyProvider.hpp"
#include "engine/Core/ComponentDescription.hpp"

class MusicService;

// Supplies the scene's MusicService (priority 1).
class MusicProvider : public engine::Component, public DependencyInjection::IDependencyProvider {
  WARPLING_COMPONENT(MusicProvider)
 public:
  int32_t GetPriority() const override { return 1; }
  // Adds another MusicService each time it is called; the container stores the returned one.
  MusicService* ProvideMusicService();
};
