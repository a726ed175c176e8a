#include "Handlers/GroundSpearDetector.hpp"

#include "Services/PlayerService.hpp"
#include "engine/Animation/Animator.hpp"

WARPLING_REGISTER(GroundSpearDetector) { d.Field("spearAnimator", &GroundSpearDetector::spearAnimator); }

void GroundSpearDetector::OnTriggerEnter(const engine::TriggerContact& contact) {
  if (!contact.other || !contact.other->CompareTag(PlayerService::PLAYER_TAG)) return;
  if (spearAnimator) spearAnimator->SetTrigger(ACTIVATE_SPEAR);
}
