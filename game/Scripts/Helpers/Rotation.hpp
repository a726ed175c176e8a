#pragma once
#include "engine/Core/ComponentDescription.hpp"

// Spins its object about z every physics step.
class Rotation : public engine::Component {
  WARPLING_COMPONENT(Rotation)
 public:
  void OnPhysicsStep() override;

 private:
  float rotationsPerMinute = 10;
  bool rotationDirection = false;  // true: positive angles
};
