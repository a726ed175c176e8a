#include "Handlers/WaterBubble/WaterBubbleHandler.hpp"

#include "engine/Animation/Animator.hpp"
#include "engine/Core/Time.hpp"
#include "engine/Physics/Rigidbody.hpp"

WARPLING_REGISTER(WaterBubbleHandler) { d.Field("movementSpeed", &WaterBubbleHandler::movementSpeed); }

void WaterBubbleHandler::OnStart() {
  animator = GetSceneObject().GetComponent<engine::Animator>();
  body = GetSceneObject().GetComponent<engine::Rigidbody>();
}

// Overrides gravity and any sideways motion while the speed is positive.
void WaterBubbleHandler::OnPhysicsStep() {
  if (movementSpeed > 0 && body) body->SetVelocity({0, movementSpeed * GetTime().FixedDeltaTime()});
}

// Any object bursts it, once: a second volume of the same object would leave
// a stale "explode" waiting in the animator.
void WaterBubbleHandler::OnTriggerEnter(const engine::TriggerContact& contact) {
  if (inside_.Enter(contact) && animator) animator->SetTrigger("explode");
}

void WaterBubbleHandler::OnTriggerExit(const engine::TriggerContact& contact) { inside_.Exit(contact); }
