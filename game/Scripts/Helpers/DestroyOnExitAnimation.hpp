#pragma once
#include "engine/Core/ComponentDescription.hpp"

namespace engine {
class Animator;
}

// Removes its object (or its parent, with all its children) once the
// animation reaches the state "Destroy".
class DestroyOnExitAnimation : public engine::Component {
  WARPLING_COMPONENT(DestroyOnExitAnimation)
 public:
  static inline const std::string DESTROY_STATE = "Destroy";

  void OnStart() override;
  void OnUpdate() override;

 private:
  bool isParent = false;
  engine::Ref<engine::Animator> animator;
};
