#pragma once
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Core/ComponentDescription.hpp"
#include "engine/Core/Handle.hpp"

namespace DependencyInjection {

class IDependencyProvider;

// The scene's container. It works from the component descriptions instead of
// run-time reflection: a description's `Inject` entries are the members marked
// Inject (fields, methods, properties, in declaration order) and its `Provide`
// entries the members marked Provide. A description lists instance members of
// every access level and never static ones, which is what k_bindingFlags
// stands for.
class Injector : public engine::Component {
  WARPLING_COMPONENT(Injector)
 public:
  enum BindingFlags : unsigned { INSTANCE = 1u << 0, PUBLIC = 1u << 1, NON_PUBLIC = 1u << 2 };
  static constexpr unsigned k_bindingFlags = INSTANCE | PUBLIC | NON_PUBLIC;

  // The container of the current scene; empty once its scene is gone.
  static engine::Ref<Injector> instance;

  void OnCreate() override;

  void Inject(engine::Component& target);

  // Stores a service under T, replacing any earlier one.
  template <class T>
  void Register(T* instance) {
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
