/*
 * Throws a "Player" object upwards when it enters, with a sound and an animation, then ignores
 * further entries until a half-second routine rearms the trampoline. Entry and exit callbacks both
 * update inside_, whose answer decides whether a contact counts as a new entry.
 */
#include "Items/Trampoline/Trampoline.hpp"

#include "Services/PlayerService.hpp"
#include "Services/SfxService.hpp"
#include "engine/Animation/Animator.hpp"
#include "engine/Physics/Rigidbody.hpp"

WARPLING_REGISTER(Trampoline) {
  d.Inject("playerService", &Trampoline::playerService)
      .Inject("sfxService", &Trampoline::sfxService)
      .Field("trampolineForce", &Trampoline::trampolineForce);
}

void Trampoline::OnStart() { trampolineAnimator = GetSceneObject().GetComponent<engine::Animator>(); }

void Trampoline::OnTriggerExit(const engine::TriggerContact& contact) {
  if (contact.other) inside_.Exit(*contact.other);
}

void Trampoline::OnTriggerEnter(const engine::TriggerContact& contact) {
  // The tracker is told before the tag and reload checks, so an entry refused below is still
  // recorded and its exit still has a match.
  if (!contact.other || !inside_.Enter(*contact.other)) return;
  // An entry during the reload is dropped, not kept for later.
  if (!contact.other->CompareTag("Player") || !canUseTrampoline) return;
  sfxService->PlayTrampolineAudio(0.5f);
  canUseTrampoline = false;
  if (trampolineAnimator) trampolineAnimator->SetTrigger("TrampolineJump");
  if (auto* body = playerService->GetPlayerBody()) {
    // The fall before the throw does not matter: the vertical speed starts from 0.
    body->SetVelocity({body->GetVelocity().x, 0});
    body->AddForce({0, trampolineForce});
  }
  StartRoutine(ReloadTrampolineJump());
}

engine::Routine Trampoline::ReloadTrampolineJump() {
  co_await engine::WaitSeconds(0.5f);
  canUseTrampoline = true;
}
