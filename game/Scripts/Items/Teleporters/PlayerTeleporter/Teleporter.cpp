/*
 * Carries the player or a bullet from one teleporter to its partner, which TeleporterSystem looks
 * up. An entry while armed goes straight to Carry; a player who enters while unarmed is remembered
 * in waiting_ and watched by OnUpdate until a return to the centre. Carry disarms the teleporters
 * through the system, and each re-arms itself by a routine.
 */
#include "Items/Teleporters/PlayerTeleporter/Teleporter.hpp"

#include <cmath>

#include "Items/Teleporters/PlayerTeleporter/TeleporterSystem.hpp"
#include "Services/EffectService.hpp"
#include "Services/SfxService.hpp"

static engine::Vec2 Flat(engine::Vec3 p) { return {p.x, p.y}; }

WARPLING_REGISTER(Teleporter) {
  d.Inject("sfxService", &Teleporter::sfxService).Inject("effectService", &Teleporter::effectService);
}

void Teleporter::OnStart() { StartRoutine(EnableTeleporter()); }

// Never cancelled: after two disarmings the first routine to end re-arms.
engine::Routine Teleporter::EnableTeleporter() {
  co_await engine::WaitSeconds(0.2f);
  isActived = true;
}

void Teleporter::DisableTeleporter() {
  isActived = false;
  StartRoutine(EnableTeleporter());
}

void Teleporter::OnTriggerExit(const engine::TriggerContact& contact) {
  // Only the exit of the last volume ends the wait, so losing one of the character's two volumes
  // does not.
  if (contact.other && inside_.Exit(*contact.other) && waiting_.Get() == contact.other) waiting_ = {};
}

void Teleporter::OnTriggerEnter(const engine::TriggerContact& contact) {
  if (!contact.other || !inside_.Enter(*contact.other)) return;
  if (isActived) return Carry(*contact.other);
  if (contact.other->CompareTag("Player")) {
    waiting_ = engine::Ref<engine::SceneObject>(contact.other);
    movedAway_ = false;
  }
}

void Teleporter::OnUpdate() {
  if (!waiting_) return;
  const engine::Vec2 d = Flat(waiting_->GetPosition()) - Flat(GetSceneObject().GetPosition());
  const float distance = std::sqrt(d.x * d.x + d.y * d.y);
  // The gap between the two distances keeps small movements from triggering a carry: out to 0.6
  // sets the flag, 0.5 on the way back does nothing, 0.4 carries if armed.
  if (distance >= AWAY) movedAway_ = true;
  else if (movedAway_ && isActived && distance <= BACK) {
    engine::SceneObject& back = *waiting_;
    // Cleared before the carry, so one return gives one carry; the reference taken above keeps the
    // object at hand.
    waiting_ = {};
    Carry(back);
  }
}

void Teleporter::Carry(engine::SceneObject& entering) {
  const bool isPlayer = entering.CompareTag("Player");
  if (isPlayer) sfxService->PlayTeleporterTransitionAudio(0.3f);
  if (!isPlayer && !entering.CompareTag("Bullet")) return;
  effectService->InstantiateTeleporterEffect(Flat(GetSceneObject().GetPosition()));
  TeleporterSystem* system = TeleporterSystem::GetInstance(GetEngine());
  engine::SceneObject* partner = system ? system->GetOtherTeleporter(&GetSceneObject()) : nullptr;
  // Disarming comes before the move, so the arrival finds the partner unarmed and is not sent
  // straight back. A lone teleporter is disarmed too, though nothing is moved.
  if (system) system->DisableAllTeleporter();
  if (!partner) return;
  // The body keeps its velocity: bullets fly on from the partner.
  entering.SetPosition(partner->GetPosition());
  effectService->InstantiateTeleporterEffect(Flat(partner->GetPosition()));
}
