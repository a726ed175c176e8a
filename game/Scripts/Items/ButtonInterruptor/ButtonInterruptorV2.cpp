/*
 * Mirrors the button's pressed state in an animation flag, using the animator found at start.
 */
#include "Items/ButtonInterruptor/ButtonInterruptorV2.hpp"

#include "Services/EventDispatcherService.hpp"
#include "engine/Animation/Animator.hpp"

WARPLING_REGISTER(ButtonInterruptorV2) {
  d.Inject("eventDispatcherService", &ButtonInterruptorV2::eventDispatcherService);
}

// The animator is optional: without one, the press and release hooks do nothing.
void ButtonInterruptorV2::OnStart() { animator = GetSceneObject().GetComponent<engine::Animator>(); }

void ButtonInterruptorV2::OnPressed() {
  if (animator) animator->SetBool("isEnable", true);
}

void ButtonInterruptorV2::OnReleased() {
  if (animator) animator->SetBool("isEnable", false);
}
