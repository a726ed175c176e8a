#include "Player/MovingPlatformPlayer.hpp"

WARPLING_REGISTER(MovingPlatformPlayer) {}

void MovingPlatformPlayer::OnTriggerEnter(const engine::TriggerContact& contact) {
  if (!contact.other || !contact.other->CompareTag("PlayerFooter") || !inside_.Enter(contact)) return;
  if (engine::SceneObject* character = contact.other->GetParent()) character->SetParent(&GetSceneObject(), true);
}

// Stepping from one carrier onto a touching one: the later exit detaches, as
// the design says; the character rides neither until its feet enter again.
void MovingPlatformPlayer::OnTriggerExit(const engine::TriggerContact& contact) {
  if (!contact.other || !contact.other->CompareTag("PlayerFooter") || !inside_.Exit(contact)) return;
  if (engine::SceneObject* character = contact.other->GetParent()) character->SetParent(nullptr, true);
}
