#pragma once
#include "engine/Core/Component.hpp"
#include "engine/Core/Math.hpp"

// Up-and-down bobbing about a start position: amplitude * sin(time * frequency).
class BobMotion : public engine::Component {
 protected:
  engine::Vec3 BobbedPosition() const;

  float amplitude = 10;
  float frequency = 1;
  engine::Vec3 startPosition;
};
