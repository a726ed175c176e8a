/*
 * Keeps a body's settings on the component and mirrors them to the Box2D body behind body_ while
 * there is one. Without a body, a set velocity is still remembered, but forces and impulses are
 * dropped. Type and mass changes go through the physics module, while velocity, gravity scale and
 * forces are written to the body directly.
 */
#include "engine/Physics/Rigidbody.hpp"

#include <box2d/box2d.h>

#include <cmath>

#include "Box2dPhysics.hpp"
#include "engine/Core/Engine.hpp"

namespace engine {

namespace {
b2Body* BodyOf(void* native) { return static_cast<b2Body*>(native); }
Box2dPhysics* PhysicsOf(Component& c) { return c.GetEngine().FindModule<Box2dPhysics>(); }
// Values Box2D would choke on (from a broken field or a division by zero)
// are ignored.
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

// Names must match exactly, case included; any other text leaves v unassigned here and is reported
// through Fail.
void FieldCodec<BodyType>::Read(const FieldReader& r, BodyType& v) {
  const std::string s = r.String();
  if (s == "Dynamic") v = BodyType::Dynamic;
  else if (s == "Kinematic") v = BodyType::Kinematic;
  else if (s == "Static") v = BodyType::Static;
  else r.Fail("expected \"Dynamic\", \"Kinematic\" or \"Static\", got \"" + s + "\"");
}

WARPLING_REGISTER(Rigidbody) {
  d.Field("bodyType", &Rigidbody::bodyType);
  d.Field("mass", &Rigidbody::mass, {0, 1e6});
  d.Field("gravityScale", &Rigidbody::gravityScale, {-1e4, 1e4});
  d.Field("fixedRotation", &Rigidbody::fixedRotation);
  d.Field("linearDamping", &Rigidbody::linearDamping, {0, 1e6});
  d.Field("continuous", &Rigidbody::continuous);
}

Vec2 Rigidbody::GetVelocity() const {
  // Steps change the velocity inside Box2D, so the body is asked while it exists; velocity_ is
  // just the last value set or saved.
  if (!body_) return velocity_;
  const b2Vec2 v = BodyOf(body_)->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody::SetVelocity(Vec2 velocity) {
  if (!Finite(velocity)) return;
  velocity_ = velocity;
  if (body_) BodyOf(body_)->SetLinearVelocity({velocity.x, velocity.y});
}

// Box2D keeps an applied force until the end of the next step, then clears it.
void Rigidbody::AddForce(Vec2 force) {
  if (!Finite(force)) return;
  // The last argument wakes a sleeping body, which would otherwise ignore the force.
  if (body_) BodyOf(body_)->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody::AddImpulse(Vec2 impulse) {
  if (!Finite(impulse)) return;
  if (body_) BodyOf(body_)->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

void Rigidbody::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) return;
  gravityScale = scale;
  if (body_) {
    BodyOf(body_)->SetGravityScale(scale);
    // Box2D does not move sleeping bodies, so without this a resting body would not react to the
    // new scale.
    BodyOf(body_)->SetAwake(true);
  }
}

void Rigidbody::SetBodyType(BodyType type) {
  bodyType = type;
  if (auto* p = PhysicsOf(*this); p && body_) p->BodyChanged(*this);
}

void Rigidbody::SetMass(float m) {
  mass = m;
  if (auto* p = PhysicsOf(*this); p && body_) p->BodyChanged(*this);
}

void Rigidbody::OnAttach() {
  if (auto* p = PhysicsOf(*this)) p->AttachBody(*this);
}
void Rigidbody::OnDetach() {
  // Must come before DetachBody: it reads the live body, so GetVelocity can still answer once
  // body_ is unset.
  if (body_) velocity_ = GetVelocity();
  if (auto* p = PhysicsOf(*this)) p->DetachBody(*this);
}
void Rigidbody::OnEnable() {
  if (auto* p = PhysicsOf(*this)) p->BodyEnabled(*this, true);
}
void Rigidbody::OnDisable() {
  if (auto* p = PhysicsOf(*this)) p->BodyEnabled(*this, false);
}

}  // namespace engine
