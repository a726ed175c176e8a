#pragma once
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Core/ComponentDescription.hpp"
#include "engine/Core/Handle.hpp"

namespace engine {
class Engine;
}

namespace DependencyInjection {

class IDependencyProvider;

// The scene's container. It works from the component descriptions instead of
// run-time reflection: a description's `Inject` entries are the members marked
// Inject (fields, methods, properties, in declaration order) and its `Provide`
// entries the members marked Provide. A description lists instance members of
// every access level and never static ones.
class Injector : public engine::Component {
  WARPLING_COMPONENT(Injector)
 public:
  // The container of the running scene, held by that scene; none before its
  // first container is created.
  static Injector* instance(engine::Engine& engine);

  void OnCreate() override;

  void Inject(engine::Component& target);

  // Stores a service under T, replacing any earlier one.
  template <class T> void Register(T* instance) {
    registry[std::type_index(typeid(T))] = engine::AsComponent(instance);
  }

  static bool IsInjectable(const engine::Component& component);

  void ValidateDependencies();
  void ClearDependencies();

 private:
  void Register(IDependencyProvider& provider);
  engine::Component* Resolve(std::type_index type) const;
  static std::set<std::type_index> GetProvidedDependencies(const std::vector<IDependencyProvider*>& providers);
  // Every component on an active object, by ascending object id.
  std::vector<engine::Component*> SceneComponents() const;

  std::unordered_map<std::type_index, engine::Ref<engine::Component>> registry;
};

}  // namespace DependencyInjection
