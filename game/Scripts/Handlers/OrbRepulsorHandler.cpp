/*
 * Runs two independent effects: a routine that spawns waves on a timer, and a push on the player
 * during trigger contacts. The two share no state.
 */
#include "Handlers/OrbRepulsorHandler.hpp"

#include <algorithm>

#include "Services/PlayerService.hpp"
#include "engine/Engine.hpp"
#include "engine/Physics/Rigidbody.hpp"

WARPLING_REGISTER(OrbRepulsorHandler) {
  d.Inject("playerService", &OrbRepulsorHandler::playerService)
      .Field("timeBetweenWave", &OrbRepulsorHandler::timeBetweenWave)
      .Field("waveRepulsorTemplate", &OrbRepulsorHandler::waveRepulsorTemplate)
      .Field("waveSpawner", &OrbRepulsorHandler::waveSpawner)
      .Field("pushForce", &OrbRepulsorHandler::pushForce);
}

void OrbRepulsorHandler::OnStart() { StartRoutine(GenerateWareRepulsor()); }

// Waves are not tracked; each one removes itself (see its template).
engine::Routine OrbRepulsorHandler::GenerateWareRepulsor() {
  // The wait comes before the spawn, so the first wave appears one interval after the start.
  for (;;) {
    // A zero interval would spawn without end inside one frame.
    co_await engine::WaitSeconds(std::max(timeBetweenWave, 0.02f));
    if (waveRepulsorTemplate && waveSpawner) GetEngine().Spawn(waveRepulsorTemplate, waveSpawner->GetPosition());
  }
}

void OrbRepulsorHandler::OnTriggerStay(const engine::TriggerContact& contact) {
  // With step_ at 7, the first player contact sets pushedAt_ to 7 and a second one in that step
  // returns here. Once OnPhysicsStep makes it 8, a push is possible again.
  if (!contact.other || !contact.other->CompareTag("Player") || pushedAt_ == step_) return;
  pushedAt_ = step_;
  if (auto* body = playerService->GetPlayerBody()) body->AddImpulse({0, -pushForce});
}
