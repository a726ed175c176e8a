/*
 * Moves a point towards a target frame by frame. SmoothDamp follows a damped spring and needs the
 * same velocity variable passed back on each call; StepTowards moves at a fixed speed and keeps no
 * state.
 */
#include "engine/Core/Math.hpp"

#include <algorithm>

namespace engine {

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec3 d = current - target;
  const float maxLength = maxSpeed * smoothTime;
  const float length = d.Length();
  if (std::isfinite(maxLength) && length > maxLength && length > 0) d = d * (maxLength / length);
  const Vec3 clampedTarget = current - d;
  const Vec3 t = (velocity + d * omega) * deltaTime;
  velocity = (velocity - t * omega) * k;
  Vec3 result = clampedTarget + (d + t) * k;
  // Once the result has passed the target, snap to it and drop the velocity.
  if ((target - current).Dot(result - target) > 0) {
    result = target;
    velocity = {};
  }
  return result;
}

Vec3 StepTowards(Vec3 position, Vec3 target, float speed, float dt) {
  Vec3 direction = target - position;
  const float length = direction.Length();
  direction = length > 0.00001f ? direction / length : Vec3{};
  return position + direction * (speed * dt);
}

}  // namespace engine
