/*
 * Lets the container create the event dispatcher, which its low priority number places ahead of
 * the services with higher numbers.
 */
#include "Injector/Providers/EventDispatcherProvider.hpp"

#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(EventDispatcherProvider) {
  d.Provide("ProvideEventDispatcherService", &EventDispatcherProvider::ProvideEventDispatcherService);
}

EventDispatcherService* EventDispatcherProvider::ProvideEventDispatcherService() {
  return GetSceneObject().AddComponent<EventDispatcherService>();
}
