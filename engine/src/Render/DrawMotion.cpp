/*
 * Remembers an object's place after its last two steps and blends between them. The transform
 * stamp shows whether anything has moved it since, in which case the current place is used as it
 * is. BeforeSteps belongs ahead of the frame's steps and AfterStep after each one.
 */
#include "DrawMotion.hpp"

#include <cmath>

#include "engine/Core/SceneObject.hpp"

namespace engine {

void DrawMotion::BeforeSteps(const SceneObject& o) {
  if (valid_ && o.TransformStamp() == stamp_) return;
  prev_ = cur_ = o.GetPosition();
  prevRot_ = curRot_ = o.GetRotation();
  stamp_ = o.TransformStamp();
  valid_ = true;
}

void DrawMotion::AfterStep(const SceneObject& o) {
  const uint64_t stamp = o.TransformStamp();
  const Vec3 p = o.GetPosition();
  const float r = o.GetRotation();
  // A longer move than JUMP in one step counts as a teleport, so both places become the new one
  // and nothing slides across.
  if (!valid_ || (p - cur_).Length() > JUMP) {
    prev_ = p;
    prevRot_ = r;
  } else {
    prev_ = cur_;
    prevRot_ = curRot_;
  }
  cur_ = p;
  curRot_ = r;
  stamp_ = stamp;
  valid_ = true;
}

void DrawMotion::Drawn(const SceneObject& o, float fraction, Vec3& position, float& degrees) const {
  // Moved since the last step by frame code, or never stepped: as it is.
  if (!valid_ || o.TransformStamp() != stamp_) {
    position = o.GetPosition();
    degrees = o.GetRotation();
    return;
  }
  position = prev_ + (cur_ - prev_) * fraction;
  // The short way round.
  float turn = std::fmod(curRot_ - prevRot_, 360.0f);
  // From 350 to 10 degrees the difference is -340, which becomes 20, so halfway is 360 rather than
  // 180.
  if (turn > 180) turn -= 360;
  if (turn < -180) turn += 360;
  degrees = prevRot_ + turn * fraction;
}

}  // namespace engine
