#pragma once
#include "engine/Core/Component.hpp"

// Base of every game component that wants services: its creation step asks
// the scene's container to fill its Inject members. A subclass with its own
// creation step calls this one first.
class CustomBehaviour : public engine::Component {
 protected:
  void OnCreate() override;
  // Fills the Inject members from the running scene's container; a scene
  // without one is an error that names this component.
  void InjectFromScene();
};
