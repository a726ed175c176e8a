/*
 * Registers the circle's fields by name; a new radius is stored before ShapeChanged, since physics
 * is handed only the collider itself.
 */
#include "engine/Physics/Collider.hpp"

namespace engine {

WARPLING_REGISTER(CircleCollider) {
  d.Field("isTrigger", &CircleCollider::isTrigger);
  d.Field("offset", &CircleCollider::offset);
  d.Field("radius", &CircleCollider::radius, {0, 1e6});
  d.Field("friction", &CircleCollider::friction, {0, 1e6});
  d.Field("bounciness", &CircleCollider::bounciness, {0, 1e6});
}

void CircleCollider::SetRadius(float r) {
  radius = r;
  ShapeChanged();
}

}  // namespace engine
