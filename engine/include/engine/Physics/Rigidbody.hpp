#pragma once
#include "engine/Core/ComponentDescription.hpp"

namespace engine {

enum class BodyType { Dynamic, Kinematic, Static };
template <> struct FieldCodec<BodyType> { static void Read(const FieldReader& r, BodyType& v); };

// A 2D physics body. Colliders on this object and on children without a
// body of their own belong to it. Moving the object's transform from code
// (a teleport, a moving parent) moves the body and keeps its velocity.
class Rigidbody : public Component {
  WARPLING_COMPONENT(Rigidbody)
 public:
  Vec2 GetVelocity() const;
  void SetVelocity(Vec2 velocity);
  // A continuous force for the next physics step (not an impulse).
  void AddForce(Vec2 force);
  void AddImpulse(Vec2 impulse);
  float GetGravityScale() const { return gravityScale; }
  void SetGravityScale(float scale);
  BodyType GetBodyType() const { return bodyType; }
  void SetBodyType(BodyType type);
  float GetMass() const { return mass; }
  void SetMass(float m);
  bool IsFixedRotation() const { return fixedRotation; }
  float GetLinearDamping() const { return linearDamping; }
  bool IsContinuous() const { return continuous; }

  void OnAttach() override;
  void OnDetach() override;
  void OnEnable() override;
  void OnDisable() override;

  // Physics-module side.
  void* Native() const { return body_; }
  void SetNative(void* body) { body_ = body; }

 private:
  BodyType bodyType = BodyType::Dynamic;
  float mass = 1;
  float gravityScale = 1;
  bool fixedRotation = true;
  float linearDamping = 0;
  bool continuous = false;  // swept collision for fast bullets
  void* body_ = nullptr;
  Vec2 velocity_;  // kept while there is no body yet (inactive object)
};

}  // namespace engine
