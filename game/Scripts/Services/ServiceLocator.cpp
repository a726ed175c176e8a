/*
 * Hands out services by name, creating each from its template the first time it is asked for. The
 * typed getters go through GetTyped to GetServiceByName, which works on the map of the scene's
 * registered locator, whichever locator was called. The copy becomes a child of that locator, and
 * its first component that implements IService becomes the map entry.
 */
#include "Services/ServiceLocator.hpp"

#include <stdexcept>

#include "Services/CameraService.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Services/PlayerService.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(ServiceLocator) {
  d.Field("playerServiceTemplate", &ServiceLocator::playerServiceTemplate);
  d.Field("eventDispatcherServiceTemplate", &ServiceLocator::eventDispatcherServiceTemplate);
  d.Field("cameraServiceTemplate", &ServiceLocator::cameraServiceTemplate);
}

ServiceLocator* ServiceLocator::GetInstance(engine::Engine& engine) {
  return engine.ActiveScene().Instance<ServiceLocator>();
}

void ServiceLocator::OnCreate() {
  services.clear();
  engine::Scene& scene = GetSceneObject().GetScene();
  // A second locator in the scene leaves the registered one in place.
  if (!scene.Instance<ServiceLocator>()) scene.SetInstance(this);
}

IService* ServiceLocator::GetServiceByName(const std::string& serviceName, const engine::TemplateRef& templ) {
  // A locator whose first one has gone takes over rather than failing.
  engine::Scene& scene = GetSceneObject().GetScene();
  if (!scene.Instance<ServiceLocator>()) scene.SetInstance(this);
  ServiceLocator& owner = *scene.Instance<ServiceLocator>();
  auto it = owner.services.find(serviceName);
  // The test is for the name, not for a live service: an entry that is empty, or whose component
  // has gone, gives null and spawns no new copy.
  if (it == owner.services.end()) {
    // The template belongs to the locator that was called, while the parent is the owner.
    engine::SceneObject* copy = GetEngine().Spawn(templ, {0, 0, 0}, &owner.GetSceneObject());
    engine::Component* found = nullptr;
    for (auto& c : copy->GetAllComponents())
      if (dynamic_cast<IService*>(c.get())) {
        found = c.get();
        break;
      }
    it = owner.services.emplace(serviceName, found).first;
  }
  // Component and IService are unrelated bases, so getting from one to the other takes a
  // dynamic_cast.
  return it->second ? dynamic_cast<IService*>(it->second.Get()) : nullptr;
}

template <class S> S* ServiceLocator::GetTyped(const std::string& serviceName, const engine::TemplateRef& templ) {
  IService* service = GetServiceByName(serviceName, templ);
  if (!service) return nullptr;
  auto* typed = dynamic_cast<S*>(service);
  // An absent service gives null, but a service of the wrong type under this name throws, so the
  // mix-up shows at the first request.
  if (!typed) throw std::logic_error("The service named '" + serviceName + "' is a " + service->GetName());
  return typed;
}

PlayerService* ServiceLocator::GetPlayerService() {
  return GetTyped<PlayerService>(PlayerService::NAME, playerServiceTemplate);
}

EventDispatcherService* ServiceLocator::GetEventDispatcherService() {
  return GetTyped<EventDispatcherService>(EventDispatcherService::NAME, eventDispatcherServiceTemplate);
}

CameraService* ServiceLocator::GetCameraService() {
  return GetTyped<CameraService>(CameraService::NAME, cameraServiceTemplate);
}
