#pragma once
#include "Helpers/OverlapTracker.hpp"
#include "engine/Core/ComponentDescription.hpp"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

// A rising bubble that bursts ("explode") at its first trigger contact.
class WaterBubbleHandler : public engine::Component {
  WARPLING_COMPONENT(WaterBubbleHandler)
 public:
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(const engine::TriggerContact& contact) override;
  void OnTriggerExit(const engine::TriggerContact& contact) override;

 private:
  float movementSpeed = 60;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Rigidbody> body;
  OverlapTracker inside_;
};
