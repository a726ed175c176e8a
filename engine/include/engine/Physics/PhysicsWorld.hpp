#pragma once
#include <vector>

#include "engine/Core/FieldCodecs.hpp"
#include "engine/Core/Module.hpp"

namespace engine {

class Collider;

// The 2D physics world (Box2D behind this interface). Steps at 0.02 s;
// trigger callbacks run after each step, and changes they ask for are safe.
class PhysicsWorld : public Module {
 public:
  using Module::Module;
  // Solid colliders on the masked layers that overlap the circle (triggers
  // are not ground and are left out).
  virtual bool OverlapCircle(Vec2 center, float radius, LayerMask mask) const = 0;
  virtual std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask) const = 0;
  virtual Vec2 GetGravity() const = 0;
  virtual void SetGravity(Vec2 gravity) = 0;
};

}  // namespace engine
