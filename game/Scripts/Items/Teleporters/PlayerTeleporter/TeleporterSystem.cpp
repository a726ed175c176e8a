/*
 * Places teleporters at the player's position and keeps the list that pairs them, oldest first and
 * at most two long. The button, the touch control's event and the registered operation all end in
 * AddTeleporter. Teleporter reaches the scene's instance through GetInstance, asks it for the
 * partner and has it disarm the whole list.
 */
#include "Items/Teleporters/PlayerTeleporter/TeleporterSystem.hpp"

#include "EventSystem/Event/Controls/MobileControllerEnterEvent.hpp"
#include "Items/Teleporters/PlayerTeleporter/Teleporter.hpp"
#include "Services/EffectService.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Services/PlayerService.hpp"
#include "Services/SfxService.hpp"
#include "engine/Engine.hpp"

static engine::Vec2 Flat(engine::Vec3 p) { return {p.x, p.y}; }

WARPLING_REGISTER(TeleporterSystem) {
  d.Inject("eventDispatcherService", &TeleporterSystem::eventDispatcherService)
      .Inject("playerService", &TeleporterSystem::playerService)
      .Inject("effectService", &TeleporterSystem::effectService)
      .Inject("sfxService", &TeleporterSystem::sfxService)
      .Field("teleporterTemplate", &TeleporterSystem::teleporterTemplate)
      .Field("canCreateTeleporter", &TeleporterSystem::canCreateTeleporter)
      .Operation("AddTeleporter", &TeleporterSystem::AddTeleporter);
}

TeleporterSystem* TeleporterSystem::GetInstance(engine::Engine& engine) {
  // Null while the scene has no system; Teleporter::Carry checks for that.
  return engine.ActiveScene().Instance<TeleporterSystem>();
}

void TeleporterSystem::OnCreate() {
  CustomBehaviour::OnCreate();
  // The first live one of its scene; each level starts with none.
  engine::Scene& scene = GetSceneObject().GetScene();
  // A second system in the same scene does not replace the first, so teleporters keep asking the
  // same list.
  if (!scene.Instance<TeleporterSystem>()) scene.SetInstance(this);
}

void TeleporterSystem::OnStart() {
  teleporters.clear();
  eventDispatcherService->AddEventListener(this, &TeleporterSystem::OnMobileControllerEnter);
}

void TeleporterSystem::OnMobileControllerEnter(const MobileControllerEnterEvent& e) {
  if (e.GetControllerName() == "teleporter") AddTeleporter();
}

void TeleporterSystem::OnUpdate() {
  if (GetInput().GetButtonDown("Teleporter")) AddTeleporter();
}

void TeleporterSystem::AddTeleporter() {
  if (!canCreateTeleporter) {
    // Nothing is placed, but the player is told so: a mark over the character and a soft sound.
    if (engine::SceneObject* player = playerService->GetPlayer())
      effectService->InstantiateRefusedMark(Flat(player->GetPosition()) + engine::Vec2(0, 1.1f));
    sfxService->PlayRefusedAudio();
    return;
  }
  // With A and B placed, a third placement destroys A and leaves B and C as the pair. The handle
  // is copied first because erasing would leave a reference to the front element pointing at
  // something else.
  if (teleporters.size() > 1) {
    engine::Ref<engine::SceneObject> oldest = teleporters.front();
    teleporters.erase(teleporters.begin());
    if (oldest) GetEngine().Destroy(oldest.Get());
  }
  engine::SceneObject* teleporter = BuildNewTeleporte();
  // Without a player or a spawned object, nothing joins the list and placed does not rise, so it
  // counts real placements only.
  if (!teleporter) return;
  effectService->InstantiateTeleporterEffect(Flat(teleporter->GetPosition()));
  // Adding at the back is what makes front() the oldest above.
  teleporters.emplace_back(teleporter);
  ++placed;
}

engine::SceneObject* TeleporterSystem::BuildNewTeleporte() {
  sfxService->PlayTeleporterInstantiateAudio(0.2f);
  engine::SceneObject* player = playerService->GetPlayer();
  if (!player) return nullptr;
  return GetEngine().Spawn(teleporterTemplate, player->GetPosition());
}

engine::SceneObject* TeleporterSystem::GetOtherTeleporter(engine::SceneObject* currentTeleporter) const {
  // A single teleporter has no partner, so Carry shows its effect there but moves nothing.
  if (teleporters.size() < 2) return nullptr;
  size_t index = 0;
  while (index < teleporters.size() && teleporters[index].Get() != currentTeleporter) ++index;
  // For A and B, asking with A (index 0) gives B and asking with B (index 1) gives A. An object
  // not in the list ends at index 2 and gets A. The result is null when the chosen handle no
  // longer holds an object.
  return (index == 0 ? teleporters[1] : teleporters[0]).Get();
}

void TeleporterSystem::DisableAllTeleporter() {
  // Includes the teleporter that is carrying, so both ends start their 0.2 s wait together;
  // handles whose object is gone are skipped.
  for (auto& t : teleporters)
    if (t)
      if (auto* teleporter = t->GetComponent<Teleporter>()) teleporter->DisableTeleporter();
}

// Gates new placements only; teleporters already placed go on working.
void TeleporterSystem::SetCanCreateTeleporter(bool value) { canCreateTeleporter = value; }
