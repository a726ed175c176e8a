#include "Handlers/GroundSpearDetector.hpp"

#include "Services/PlayerService.hpp"
#include "engine/Animation/Animator.hpp"

WARPLING_REGISTER(GroundSpearDetector) { d.Field("spearAnimator", &GroundSpearDetector::spearAnimator); }

static bool IsPlayer(const engine::TriggerContact& contact) {
  return contact.other && contact.other->CompareTag(PlayerService::PLAYER_TAG);
}

void GroundSpearDetector::OnTriggerEnter(const engine::TriggerContact& contact) {
  if (IsPlayer(contact) && inside_.Enter(contact) && spearAnimator) spearAnimator->SetTrigger(ACTIVATE_SPEAR);
}

// A step onto the trap while the spear is still up waits for it to come down;
// once the character has gone, nobody is left for that spring to warn.
void GroundSpearDetector::OnTriggerExit(const engine::TriggerContact& contact) {
  if (IsPlayer(contact) && inside_.Exit(contact) && spearAnimator) spearAnimator->ResetTrigger(ACTIVATE_SPEAR);
}
