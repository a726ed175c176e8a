/*
 * Forwards a collider's life cycle and shape edits to the Box2dPhysics module, which holds the
 * fixtures. The module is looked up on each call, and nothing happens when the engine has none.
 * Setters store the field first, because the module receives only the collider.
 */
#include "engine/Physics/Collider.hpp"

#include "Box2dPhysics.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Physics/Rigidbody.hpp"

namespace engine {

namespace {
Box2dPhysics* PhysicsOf(Component& c) { return c.GetEngine().FindModule<Box2dPhysics>(); }
}  // namespace

Rigidbody* Collider::GetAttachedBody() const { return GetSceneObject().GetComponentInParent<Rigidbody>(); }

void Collider::SetTrigger(bool trigger) {
  isTrigger = trigger;
  ShapeChanged();
}

void Collider::SetOffset(Vec2 o) {
  offset = o;
  ShapeChanged();
}

void Collider::OnAttach() {
  if (auto* p = PhysicsOf(*this)) p->AttachCollider(*this);
}
void Collider::OnDetach() {
  if (auto* p = PhysicsOf(*this)) p->DetachCollider(*this);
}
void Collider::OnEnable() {
  if (auto* p = PhysicsOf(*this)) p->ColliderEnabled(*this, true);
}
void Collider::OnDisable() {
  if (auto* p = PhysicsOf(*this)) p->ColliderEnabled(*this, false);
}
void Collider::ShapeChanged() {
  // While native_ is unset, an edit changes just the field.
  if (native_)
    if (auto* p = PhysicsOf(*this)) p->ColliderShapeChanged(*this);
}

}  // namespace engine
