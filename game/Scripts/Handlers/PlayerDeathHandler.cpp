/*
 * Plays out the character's death when PlayerDeathEvent arrives: sound, screen shake, scattered
 * effects, then removal of the character itself. The listener is registered in OnStart, so a death
 * dispatched earlier is not handled here.
 */
#include "Handlers/PlayerDeathHandler.hpp"

#include "EventSystem/Event/PlayerEvent/PlayerDeath.hpp"
#include "Services/CameraService.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Services/SfxService.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(PlayerDeathHandler) {
  d.Inject("eventDispatcherService", &PlayerDeathHandler::eventDispatcherService);
  d.Inject("cameraService", &PlayerDeathHandler::cameraService);
  d.Inject("sfxService", &PlayerDeathHandler::sfxService);
  d.Field("instantiationZone", &PlayerDeathHandler::instantiationZone);
  d.Field("bloodshedTemplate", &PlayerDeathHandler::bloodshedTemplate);
  d.Operation("instantiateBloodshed", &PlayerDeathHandler::instantiateBloodshed);
}

void PlayerDeathHandler::OnStart() {
  eventDispatcherService->AddEventListener(this, &PlayerDeathHandler::OnPlayerDeath);
}

void PlayerDeathHandler::OnPlayerDeath(const PlayerDeathEvent&) {
  sfxService->PlayDeathPlayerdAudio(DEATH_AUDIO_VOLUME);
  // Owned by the camera service so the shake outlives the character.
  cameraService->StartRoutine(cameraService->ShakeScreenHandler(SHAKE_DURATION, SHAKE_MAGNITUDE));
  for (int i = 0; i < BLOODSHED_COUNT; ++i) instantiateBloodshed();
  // Comes last because the effects above are placed around this object's position.
  GetEngine().Destroy(&GetSceneObject());
}

void PlayerDeathHandler::instantiateBloodshed() {
  // Without a template the splatter is skipped, while the sound, shake and removal still happen.
  if (!bloodshedTemplate) return;
  auto& random = GetRandom();
  // The zone is a full size centred on the character: a width of 2 gives offsets from -1 to 1.
  const float dx = random.Range(-instantiationZone.x / 2, instantiationZone.x / 2);
  const float dy = random.Range(-instantiationZone.y / 2, instantiationZone.y / 2);
  const engine::Vec3 p = GetSceneObject().GetPosition();
  // For show: a full scene leaves it out, and the death goes on to the reload.
  GetEngine().SpawnEffect(bloodshedTemplate, {p.x + dx, p.y + dy, 0});
}
