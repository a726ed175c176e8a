#include "Helpers/GroundFriction.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Core/Engine.hpp"
#include "engine/Physics/Collider.hpp"
#include "engine/Physics/PhysicsWorld.hpp"
#include "engine/Physics/Rigidbody.hpp"

WARPLING_REGISTER(GroundFriction) {
  d.Field("deceleration", &GroundFriction::deceleration, {0, 1e4});
  d.Field("collisionLayers", &GroundFriction::collisionLayers);
}

// How far under the box the probes look, and their radius: past the physics'
// resting gap, short of anything a crate merely passes over.
static constexpr float PROBE_DEPTH = 0.06f, PROBE_RADIUS = 0.05f;

void GroundFriction::OnStart() {
  body = GetSceneObject().GetComponent<engine::Rigidbody>();
  box = GetSceneObject().GetComponent<engine::BoxCollider>();
}

// Under both bottom corners and the middle, so a crate half over a ledge
// still grinds on the corner that holds it.
bool GroundFriction::IsSupported() const {
  auto* physics = GetEngine().FindModule<engine::PhysicsWorld>();
  if (!physics || !box) return false;
  const engine::SceneObject& self = GetSceneObject();
  const engine::Vec3 at = self.GetPosition(), scale = self.GetLossyScale();
  const engine::Vec2 half{box->GetSize().x * std::fabs(scale.x) / 2, box->GetSize().y * std::fabs(scale.y) / 2};
  const engine::Vec2 centre{at.x + box->GetOffset().x * scale.x, at.y + box->GetOffset().y * scale.y};
  const float y = centre.y - half.y - PROBE_DEPTH;
  const float inset = std::max(0.0f, half.x - PROBE_RADIUS * 2);
  for (const float x : {centre.x - inset, centre.x, centre.x + inset})
    for (engine::Collider* other : physics->OverlapCircleAll({x, y}, PROBE_RADIUS, collisionLayers))
      if (other->GetAttachedBody() != body.Get()) return true;
  return false;
}

void GroundFriction::OnPhysicsStep() {
  if (!body || body->GetBodyType() != engine::BodyType::Dynamic) return;
  const engine::Vec2 v = body->GetVelocity();
  if (v.x == 0 || !IsSupported()) return;
  const float slowed = std::max(0.0f, std::fabs(v.x) - deceleration * GetTime().FixedDeltaTime());
  body->SetVelocity({std::copysign(slowed, v.x), v.y});
}
