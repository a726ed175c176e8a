/*
 * Pushes the enabled rigidbodies in the chain's hierarchy sideways when the character enters its
 * trigger, choosing the side from the player service's flip state.
 */
#include "Handlers/ChainHandler.hpp"

#include "Services/PlayerService.hpp"
#include "engine/Physics/Rigidbody.hpp"

WARPLING_REGISTER(ChainHandler) { d.Inject("playerService", &ChainHandler::playerService); }

void ChainHandler::OnTriggerExit(const engine::TriggerContact& contact) {
  if (contact.other) inside_.Exit(*contact.other);
}

void ChainHandler::OnTriggerEnter(const engine::TriggerContact& contact) {
  // The tracker is told of an object before its tag is tested, because OnTriggerExit reports
  // objects whatever their tag.
  if (!contact.other || !inside_.Enter(*contact.other) || !contact.other->CompareTag("Player")) return;
  for (auto* body : GetSceneObject().GetComponentsInChildren<engine::Rigidbody>()) {
    if (!body->IsEnabled()) continue;
    // A push for one physics step, away from where the character faces.
    body->AddForce({playerService->IsFlipX() ? -30.0f : 30.0f, 0});
  }
}
