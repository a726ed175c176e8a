#pragma once
#include "engine/Core/Component.hpp"

// Base of every game component that wants services: its creation step asks
// the scene's container to fill its Inject members. A subclass with its own
// creation step calls this one first.
class CustomBehaviour : public engine::Component {
 protected:
  void OnCreate() override;
};
