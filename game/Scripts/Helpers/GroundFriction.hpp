#pragma once
#include "engine/Core/ComponentDescription.hpp"

namespace engine {
class BoxCollider;
class Rigidbody;
}  // namespace engine

// A pushed crate grinds to a halt: while its box rests on something solid,
// its sideways speed falls by `deceleration` every second, so it stops about
// v² / 2a after the push ends. The physics has no friction of its own (walls
// must never hold the character), so without this a crate glides forever.
class GroundFriction : public engine::Component {
  WARPLING_COMPONENT(GroundFriction)
 public:
  void OnStart() override;
  void OnPhysicsStep() override;
  bool IsSupported() const;

 private:
  float deceleration = 30;  // units per second squared: from a run, about half a tile
  engine::LayerMask collisionLayers;
  engine::Ref<engine::Rigidbody> body;
  engine::Ref<engine::BoxCollider> box;
};
