#pragma once
#include <map>
#include <string>

#include "Services/IService.hpp"
#include "engine/Core/Assets.hpp"
#include "engine/Core/ComponentDescription.hpp"

class PlayerService;
class EventDispatcherService;
class CameraService;

// Reaches three services by their names, spawning each from its template
// on first use. Every locator works on the map of the first live one.
class ServiceLocator : public engine::Component {
  WARPLING_COMPONENT(ServiceLocator)
 public:
  // The first live locator of the running scene, held by that scene.
  static ServiceLocator* GetInstance(engine::Engine& engine);

  void OnCreate() override;

  PlayerService* GetPlayerService();
  EventDispatcherService* GetEventDispatcherService();
  CameraService* GetCameraService();

 private:
  IService* GetServiceByName(const std::string& serviceName, const engine::TemplateRef& templ);
  template <class S> S* GetTyped(const std::string& serviceName, const engine::TemplateRef& templ);

  engine::TemplateRef playerServiceTemplate;
  engine::TemplateRef eventDispatcherServiceTemplate;
  engine::TemplateRef cameraServiceTemplate;
  // Services by name; an entry may hold nothing when its copy carried no service.
  std::map<std::string, engine::Ref<engine::Component>> services;
};
