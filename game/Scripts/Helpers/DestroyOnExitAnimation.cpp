/*
 * Polls the animator each frame and destroys the object or its parent once the state name matches.
 */
#include "Helpers/DestroyOnExitAnimation.hpp"

#include "engine/Animation/Animator.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(DestroyOnExitAnimation) { d.Field("isParent", &DestroyOnExitAnimation::isParent); }

void DestroyOnExitAnimation::OnStart() { animator = GetSceneObject().GetComponent<engine::Animator>(); }

void DestroyOnExitAnimation::OnUpdate() {
  if (!animator || animator->GetCurrentStateName() != DESTROY_STATE) return;
  auto& self = GetSceneObject();
  // With isParent set but no parent, the object itself goes.
  auto* doomed = isParent && self.GetParent() ? self.GetParent() : &self;
  GetEngine().Destroy(doomed);
}
