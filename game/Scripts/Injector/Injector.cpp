/*
 * Builds the scene's service container and hands its services to components. On creation the
 * container claims the scene's single slot, gathers the providers on active objects and calls
 * their provide methods in priority order, filling a registry keyed by type. Inject then reads a
 * component's description and fills its marked members from that registry, so a service must be
 * registered before a component that needs it is injected. Validation and clearing work on the
 * same descriptions across the whole scene, without touching the registry.
 */
#include "Injector/Injector.hpp"

#include <algorithm>
#include <stdexcept>

#include "Injector/IDependencyProvider.hpp"
#include "engine/Core/Engine.hpp"

namespace DependencyInjection {

using engine::Component;
using engine::ComponentDescription;
using engine::ComponentRegistry;

// The container runs before everything else so that every component created
// after it finds the scene's services registered.
WARPLING_REGISTER(Injector) {
  d.ExecutionOrder(-1000);
  d.Operation("ValidateDependencies", &Injector::ValidateDependencies);
  d.Operation("ClearDependencies", &Injector::ClearDependencies);
}

namespace {
std::string TypeName(std::type_index type) { return ComponentRegistry::Instance().NameOf(type); }
}  // namespace

Injector* Injector::instance(engine::Engine& engine) { return engine.ActiveScene().Instance<Injector>(); }

// Returns a snapshot, so a provider can add a component to its object while the caller walks the
// list. The pointers are raw and do not own anything; use the list at once and do not keep it.
std::vector<Component*> Injector::SceneComponents() const {
  std::vector<Component*> out;
  GetEngine().ForEachObject([&out](engine::SceneObject& o) {
    if (!o.IsActiveInHierarchy()) return;
    for (auto& c : o.GetAllComponents()) out.push_back(c.get());
  });
  return out;
}

void Injector::OnCreate() {
  // One container per scene: a later one steps aside. The scene holds it, so
  // the next scene starts with none and its own takes over.
  engine::Scene& scene = GetSceneObject().GetScene();
  if (Injector* current = scene.Instance<Injector>(); current && current != this) {
    GetEngine().Destroy(this);
    return;
  }
  // Claimed before any provider runs, because services are created inside the loop below and may
  // look the container up during their creation step.
  scene.SetInstance(this);

  std::vector<IDependencyProvider*> providers;
  for (Component* c : SceneComponents())
    if (auto* p = dynamic_cast<IDependencyProvider*>(c)) providers.push_back(p);
  // Lower numbers register first, so the event dispatcher (1) is in the registry before the sound
  // service (2) and the scene transition service (6) are created. The stable sort keeps scene
  // order between equal priorities.
  std::stable_sort(providers.begin(), providers.end(),
                   [](IDependencyProvider* a, IDependencyProvider* b) { return a->GetPriority() < b->GetPriority(); });
  for (IDependencyProvider* p : providers) Register(*p);
}

// Calls each provide method and stores its result under the declared result type, not the object's
// run-time type. A provider that is not a component has no description and is skipped.
void Injector::Register(IDependencyProvider& provider) {
  auto* component = dynamic_cast<Component*>(&provider);
  if (!component) return;
  const ComponentDescription& d = component->GetDescription();
  for (const auto& method : d.provides) {
    const std::type_index type = method.resultType;
    Component* service = method.call(*component);
    if (!service)
      throw std::runtime_error("Provider method '" + method.name + "' in class '" + d.name +
                               "' returned null when providing type '" + TypeName(type) + "'.");
    // A second provider for one type is an error here, whereas the public Register template
    // replaces the earlier entry. The check comes after the call, so the second service has
    // already been created when this throws.
    auto existing = registry.find(type);
    if (existing != registry.end())
      throw std::invalid_argument("An item with the same key has already been added. Key: " + TypeName(type));
    registry.emplace(type, service);
  }
}

// Gives null both for a type that was never registered and for one whose reference has become
// empty; callers treat the two alike.
Component* Injector::Resolve(std::type_index type) const {
  auto it = registry.find(type);
  return it == registry.end() ? nullptr : it->second.Get();
}

// Fills fields first, then methods, then properties, so an injected method can already use the
// injected fields but not the properties. The first unresolved type throws, and members written
// before it keep their values.
void Injector::Inject(Component& target) {
  const ComponentDescription& d = target.GetDescription();
  using Kind = ComponentDescription::InjectKind;

  for (const auto& m : d.injects) {
    if (m.kind != Kind::Field) continue;
    // A field that already holds a value wins over the registry and only causes a warning.
    if (m.hasValue(target)) {
      GetLog().Warning("[Injector] Field '" + m.name + "' of class '" + d.name + "' is already set.");
      continue;
    }
    Component* service = Resolve(m.types.front());
    if (!service)
      throw std::runtime_error("Failed to inject dependency into field '" + m.name + "' of class '" + d.name + "'.");
    m.write(target, service);
  }

  for (const auto& m : d.injects) {
    if (m.kind != Kind::Method) continue;
    // Arguments follow the order of the declared types, and the call happens only once all of them
    // are resolved.
    std::vector<Component*> args;
    for (std::type_index type : m.types) {
      Component* service = Resolve(type);
      if (!service)
        throw std::runtime_error("Failed to inject dependencies into method '" + m.name + "' of class '" + d.name +
                                 "'.");
      args.push_back(service);
    }
    m.call(target, args);
  }

  // Unlike fields, properties are written without looking for an existing value.
  for (const auto& m : d.injects) {
    if (m.kind != Kind::Property) continue;
    Component* service = Resolve(m.types.front());
    if (!service)
      throw std::runtime_error("Failed to inject dependency into property '" + m.name + "' of class '" + d.name + "'.");
    m.write(target, service);
  }
}

bool Injector::IsInjectable(const Component& component) { return !component.GetDescription().injects.empty(); }

// Reads the declared result types only. No provide method is called, so validating creates no
// services.
std::set<std::type_index> Injector::GetProvidedDependencies(const std::vector<IDependencyProvider*>& providers) {
  std::set<std::type_index> provided;
  for (IDependencyProvider* p : providers)
    if (auto* c = dynamic_cast<Component*>(p))
      for (const auto& method : c->GetDescription().provides) provided.insert(method.resultType);
  return provided;
}

// Reports to the log and never throws. Only field entries are examined; injected methods and
// properties are not part of the result.
void Injector::ValidateDependencies() {
  const auto components = SceneComponents();
  std::vector<IDependencyProvider*> providers;
  for (Component* c : components)
    if (auto* p = dynamic_cast<IDependencyProvider*>(c)) providers.push_back(p);
  const auto provided = GetProvidedDependencies(providers);

  std::vector<std::string> missing;
  for (Component* c : components) {
    const ComponentDescription& d = c->GetDescription();
    for (const auto& m : d.injects) {
      if (m.kind != ComponentDescription::InjectKind::Field) continue;
      // A field is missing only if no provider declares its type and it holds no value, so one set
      // by hand passes without a provider.
      if (provided.count(m.types.front()) || m.hasValue(*c)) continue;
      missing.push_back("[Validation] " + d.name + " is missing dependency " + TypeName(m.types.front()) +
                        " on SceneObject " + c->GetSceneObject().GetName());
    }
  }
  if (missing.empty()) {
    GetLog().Info("[Validation] All dependencies are valid.");
    return;
  }
  GetLog().Error("[Validation] " + std::to_string(missing.size()) + " dependencies are invalid:");
  for (const auto& line : missing) GetLog().Error(line);
}

// Writes null to every injectable field on active objects, including values that did not come from
// the container. The registry keeps its services.
void Injector::ClearDependencies() {
  for (Component* c : SceneComponents())
    for (const auto& m : c->GetDescription().injects)
      if (m.kind == ComponentDescription::InjectKind::Field) m.write(*c, nullptr);
  GetLog().Info("[Injector] All injectable fields cleared.");
}

}  // namespace DependencyInjection
