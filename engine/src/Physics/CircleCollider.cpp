#include "engine/Physics/Collider.hpp"

namespace engine {

WARPLING_REGISTER(CircleCollider) {
  d.Field("isTrigger", &CircleCollider::isTrigger);
  d.Field("offset", &CircleCollider::offset);
  d.Field("radius", &CircleCollider::radius);
  d.Field("friction", &CircleCollider::friction);
  d.Field("bounciness", &CircleCollider::bounciness);
}

void CircleCollider::SetRadius(float r) {
  radius = r;
  ShapeChanged();
}

}  // namespace engine
