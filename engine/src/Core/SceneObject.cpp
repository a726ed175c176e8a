/*
 * Keeps an object's place in the hierarchy, its transform, active state and components. Only local
 * values are stored; world values are worked out on each call by walking up the parents. The
 * transform setters raise a stamp, so others can notice a change by comparing TransformStamp.
 * Changes of the active state are reported to the engine only while the object is live.
 */
#include "engine/Core/SceneObject.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Core/ComponentDescription.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Core/Scene.hpp"

namespace engine {

namespace {
constexpr float DEG = 3.14159265358979323846f / 180.0f;
Vec3 RotateZ(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  const float c = std::cos(degrees * DEG), s = std::sin(degrees * DEG);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
Vec3 Mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vec3 Div(Vec3 a, Vec3 b) {
  // An axis scaled to 0 can't be inverted; 0 keeps infinity and NaN out of the local position.
  auto d = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

SceneObject::~SceneObject() = default;

Engine& SceneObject::GetEngine() const { return scene_->GetEngine(); }

bool SceneObject::IsActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

// Changes only this object's own flag. Children keep theirs and follow through
// IsActiveInHierarchy.
void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (live_) GetEngine().ObjectActivationChanged(*this);
}

void SceneObject::Touch() { ++stamp_; }

// Stamps only count up, so while the chain of parents stays the same, a change to this object or
// an ancestor changes the sum.
uint64_t SceneObject::TransformStamp() const {
  uint64_t s = 0;
  for (const SceneObject* o = this; o; o = o->parent_) s += o->stamp_;
  return s;
}

// Applies scale, rotation and position at each level, from this object up to the root. With scale
// 2, rotation 90 and position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec3 SceneObject::TransformPoint(Vec3 local) const {
  Vec3 p = local;
  for (const SceneObject* o = this; o; o = o->parent_)
    p = RotateZ(Mul(p, o->localScale_), o->localRotation_) + o->localPosition_;
  return p;
}

// Undoes TransformPoint from the root down, with the steps reversed: (5, 2) goes back through (0,
// 2) and (2, 0) to (1, 0).
Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  return Div(RotateZ(p - localPosition_, -localRotation_), localScale_);
}

// The local position is in the parent's space, so the object's own scale and rotation play no
// part.
Vec3 SceneObject::GetPosition() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void SceneObject::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Touch();
}

void SceneObject::SetLocalPosition(Vec3 local) {
  localPosition_ = local;
  Touch();
}

float SceneObject::GetRotation() const {
  float r = 0;
  for (const SceneObject* o = this; o; o = o->parent_) r += o->localRotation_;
  return r;
}

void SceneObject::SetRotation(float worldDegrees) {
  SetLocalRotation(worldDegrees - (parent_ ? parent_->GetRotation() : 0.0f));
}

void SceneObject::SetLocalRotation(float degrees) {
  // Wraps into 0 to 360. fmod keeps the sign, hence the correction: 450 becomes 90, and -90
  // becomes 270.
  degrees = std::fmod(degrees, 360.0f);
  if (degrees < 0) degrees += 360.0f;
  localRotation_ = degrees;
  Touch();
}

void SceneObject::SetLocalScale(Vec3 scale) {
  localScale_ = scale;
  Touch();
}

// Multiplies axis by axis and ignores rotations in between, so it is only approximate for a
// rotated child of an unevenly scaled parent.
Vec3 SceneObject::GetLossyScale() const {
  Vec3 s{1, 1, 1};
  for (const SceneObject* o = this; o; o = o->parent_) s = Mul(s, o->localScale_);
  return s;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  // A cycle would make the walks up the parents endless.
  if (parent && (parent == this || parent->IsDescendantOf(this)))
    throw std::logic_error("cannot parent an object to its own descendant");
  // World values and active state must be read before parent_ changes, since they depend on the
  // old parents.
  const Vec3 world = GetPosition();
  const float worldRotation = GetRotation();
  const bool wasActive = IsActiveInHierarchy();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPosition) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    // World rotation 30 under a parent at 90 gives -60, which is not wrapped here. The local scale
    // is kept, so the world size may change.
    localRotation_ = worldRotation - (parent_ ? parent_->GetRotation() : 0.0f);
  }
  Touch();
  if (live_ && wasActive != IsActiveInHierarchy()) GetEngine().ObjectActivationChanged(*this);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (auto* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

// The object must already belong to a scene, because the engine is reached through it. The owner
// is set before the engine hears of the component.
Component* SceneObject::AddComponent(const ComponentDescription& description) {
  if (!description.create) throw std::logic_error("component type '" + description.name + "' cannot be created");
  auto component = description.create();
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  GetEngine().ComponentAdded(*raw);
  return raw;
}

}  // namespace engine
