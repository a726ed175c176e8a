/*
 * Carries a player or bullet from one teleporter to its partner, which the scene's
 * TeleporterSystem looks up. Each teleporter is disarmed at first and armed by a timed routine,
 * and each trip disarms the pair again.
 */
#include "Items/Teleporters/PlayerTeleporter/Teleporter.hpp"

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
  // The delay also covers a teleporter just placed on the player, which would otherwise be armed
  // right under them.
  co_await engine::WaitSeconds(0.2f);
  isActived = true;
}

void Teleporter::DisableTeleporter() {
  isActived = false;
  StartRoutine(EnableTeleporter());
}

void Teleporter::OnTriggerExit(const engine::TriggerContact& contact) {
  if (contact.other) inside_.Exit(*contact.other);
}

void Teleporter::OnTriggerEnter(const engine::TriggerContact& contact) {
  // Enter is called before the armed check, so a body that arrives while the teleporter is
  // disarmed is still recorded as inside and must leave before it can trigger a trip.
  if (!contact.other || !inside_.Enter(*contact.other) || !isActived) return;
  engine::SceneObject& entering = *contact.other;
  const bool isPlayer = entering.CompareTag("Player");
  if (isPlayer) sfxService->PlayTeleporterTransitionAudio(0.3f);
  if (!isPlayer && !entering.CompareTag("Bullet")) return;
  effectService->InstantiateTeleporterEffect(Flat(GetSceneObject().GetPosition()));
  TeleporterSystem* system = TeleporterSystem::GetInstance(GetEngine());
  engine::SceneObject* partner = system ? system->GetOtherTeleporter(&GetSceneObject()) : nullptr;
  // Must come before the move: the partner has to be disarmed when the body lands in it, or it
  // would send the body straight back.
  if (system) system->DisableAllTeleporter();
  if (!partner) return;
  // The body keeps its velocity: bullets fly on from the partner.
  entering.SetPosition(partner->GetPosition());
  effectService->InstantiateTeleporterEffect(Flat(partner->GetPosition()));
}
