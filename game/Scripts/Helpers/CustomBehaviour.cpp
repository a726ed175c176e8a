/*
 * Runs injection at creation. A component that is not injectable leaves before the container
 * lookup, so it works in a scene without one.
 */
#include "Helpers/CustomBehaviour.hpp"

#include <stdexcept>

#include "Injector/Injector.hpp"
#include "engine/Core/Engine.hpp"

void CustomBehaviour::OnCreate() { InjectFromScene(); }

void CustomBehaviour::InjectFromScene() {
  using DependencyInjection::Injector;
  if (!Injector::IsInjectable(*this)) return;
  Injector* injector = Injector::instance(GetEngine());
  if (!injector)
    throw std::logic_error("no Injector in scene '" + GetEngine().ActiveScene().GetName() + "' to fill " +
                           GetTypeName());
  injector->Inject(*this);
}
