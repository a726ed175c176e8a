#pragma once
#include "engine/Core/ComponentDescription.hpp"

namespace engine {

class Rigidbody;

// A collision volume: solid, or a trigger that reports entered / stayed /
// left to the components of both objects. Disabling it (SetEnabled(false))
// reports "left" once for every volume it overlapped.
class Collider : public Component {
 public:
  bool IsTrigger() const { return isTrigger; }
  void SetTrigger(bool trigger);
  Vec2 GetOffset() const { return offset; }
  void SetOffset(Vec2 o);
  float GetFriction() const { return friction; }
  float GetBounciness() const { return bounciness; }
  // The body it belongs to: the nearest Rigidbody up its parents, or none.
  Rigidbody* GetAttachedBody() const;

  void OnAttach() override;
  void OnDetach() override;
  void OnEnable() override;
  void OnDisable() override;

  // Physics-module side: the module's record of this volume.
  void* Native() const { return native_; }
  void SetNative(void* record) { native_ = record; }

 protected:
  // The shape changed: the physics rebuilds it.
  void ShapeChanged();

  bool isTrigger = false;
  Vec2 offset;
  float friction = 0.0f;  // no friction by default: walls never hold a character
  float bounciness = 0.0f;

 private:
  template <class T> friend class Describer;
  void* native_ = nullptr;
};

class BoxCollider : public Collider {
  WARPLING_COMPONENT(BoxCollider)
 public:
  Vec2 GetSize() const { return size; }
  void SetSize(Vec2 s);

 private:
  Vec2 size{1, 1};
};

class CircleCollider : public Collider {
  WARPLING_COMPONENT(CircleCollider)
 public:
  float GetRadius() const { return radius; }
  void SetRadius(float r);

 private:
  float radius = 0.5f;
};

}  // namespace engine
