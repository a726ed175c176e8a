#include "Helpers/CustomBehaviour.hpp"

#include "Injector/Injector.hpp"

void CustomBehaviour::OnCreate() {
  using DependencyInjection::Injector;
  if (Injector::IsInjectable(*this)) Injector::instance->Inject(*this);
}
