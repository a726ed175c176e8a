/*
 * Registers the box's fields by name; a new size is stored before ShapeChanged passes the collider
 * on to physics.
 */
#include "engine/Physics/Collider.hpp"

namespace engine {

WARPLING_REGISTER(BoxCollider) {
  d.Field("isTrigger", &BoxCollider::isTrigger);
  d.Field("offset", &BoxCollider::offset);
  d.Field("size", &BoxCollider::size);
  d.Field("friction", &BoxCollider::friction, {0, 1e6});
  d.Field("bounciness", &BoxCollider::bounciness, {0, 1e6});
}

void BoxCollider::SetSize(Vec2 s) {
  size = s;
  ShapeChanged();
}

}  // namespace engine
