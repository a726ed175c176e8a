/*
 * Changes scenes in two stages: SwitchToScene spawns the fade-in overlay and starts an
 * asynchronous load, then OnTransitionFadeInDone lets that load activate. The load handle doubles
 * as the busy flag between the two. Overlays are placed through CameraSpot, and the fade-out one
 * is also attached to the camera.
 */
#include "Services/TransitionSceneService.hpp"

#include <stdexcept>

#include "EventSystem/Event/TransitionFadeInDoneEvent.hpp"
#include "Services/CameraService.hpp"
#include "Services/EventDispatcherService.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Render/Camera.hpp"

WARPLING_REGISTER(TransitionSceneService) {
  d.Inject("eventDispatcherService", &TransitionSceneService::eventDispatcherService);
  d.Inject("cameraService", &TransitionSceneService::cameraService);
}

void TransitionSceneService::SetFadeInTransitionTemplate(engine::TemplateRef fadeInTransition) {
  fadeInTransitionTemplate = fadeInTransition;
}

void TransitionSceneService::SetFadeOutTransitionTemplate(engine::TemplateRef fadeOutTransition) {
  fadeOutTransitionTemplate = fadeOutTransition;
}

engine::SceneObject* TransitionSceneService::CameraObject() const {
  engine::Camera* camera = cameraService->GetCamera();
  return camera ? &camera->GetSceneObject() : nullptr;
}

engine::Vec3 TransitionSceneService::CameraSpot() const {
  // A scene without a camera still changes; the overlay just sits at the origin.
  engine::SceneObject* camera = CameraObject();
  const engine::Vec3 p = camera ? camera->GetPosition() : engine::Vec3{};
  // The camera's depth is dropped: a camera at (4, 2, -10) puts the overlay at (4, 2, 0).
  return {p.x, p.y, 0};
}

void TransitionSceneService::InstantiateFadeOutTransition() {
  engine::SceneObject* overlay = GetEngine().Spawn(fadeOutTransitionTemplate, CameraSpot());
  if (engine::SceneObject* camera = CameraObject()) overlay->SetParent(camera, true);
}

void TransitionSceneService::SwitchToScene(const std::string& nextSceneName) {
  // This comes before the name check, so once a change is under way even an unknown name is
  // ignored without an exception.
  if (loadSceneOperation) return;
  // Refused before anything is shown: an overlay with no scene behind it
  // would leave the player in front of a black screen for good.
  if (!GetScenes().HasScene(nextSceneName))
    throw std::invalid_argument("No scene named '" + nextSceneName + "' in the build");
  GetEngine().Spawn(fadeInTransitionTemplate, CameraSpot());
  loadSceneOperation = GetScenes().LoadSceneAsync(nextSceneName);
  // The load is stored before the listener is added, because the handler uses it without a null
  // check. The guard at the top keeps this from being added twice.
  eventDispatcherService->AddEventListener(this, &TransitionSceneService::OnTransitionFadeInDone);
}

// A reload is an ordinary change to the active scene's own name, so it too is ignored once a
// change is under way.
void TransitionSceneService::ReloadScene() { SwitchToScene(GetScenes().ActiveSceneName()); }

void TransitionSceneService::OnTransitionFadeInDone(const TransitionFadeInDoneEvent&) {
  loadSceneOperation->AllowActivation();
}
