/*
 * Looks up component types, and their fields and operations, by walking lists in order; the Find
 * functions return the first match or null.
 */
#include "engine/Core/ComponentDescription.hpp"

#include <stdexcept>

namespace engine {

const ComponentDescription::Field* ComponentDescription::FindField(const std::string& n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const ComponentDescription::Operation* ComponentDescription::FindOperation(const std::string& n) const {
  for (auto& o : operations)
    if (o.name == n) return &o;
  return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
  // Built on the first call, so registration works even during static initialisation, whatever
  // order the source files run in.
  static ComponentRegistry registry;
  return registry;
}

// Stores the pointer, so the description must outlive its use in the registry. One name for two
// types throws; adding the same type again is accepted, and Find keeps returning the earlier
// entry.
void ComponentRegistry::Add(const ComponentDescription* description) {
  for (auto* d : all_)
    if (d->name == description->name && d->type != description->type)
      throw std::logic_error("two component types are registered as '" + description->name + "'");
  all_.push_back(description);
}

const ComponentDescription* ComponentRegistry::Find(const std::string& name) const {
  for (auto* d : all_)
    if (d->name == name) return d;
  return nullptr;
}

const ComponentDescription* ComponentRegistry::Find(std::type_index type) const {
  for (auto* d : all_)
    if (d->type == type) return d;
  return nullptr;
}

std::string ComponentRegistry::NameOf(std::type_index type) const {
  if (auto* d = Find(type)) return d->name;
  return DemangledName(type.name());
}

std::vector<const ComponentDescription*> ComponentRegistry::All() const { return all_; }

}  // namespace engine
