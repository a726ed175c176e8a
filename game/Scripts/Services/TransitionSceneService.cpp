#include "Services/TransitionSceneService.hpp"

#include <stdexcept>

#include "EventSystem/Event/TransitionFadeInDoneEvent.hpp"
#include "Handlers/SceneNoticeHandler.hpp"
#include "Helpers/SceneFallback.hpp"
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

void TransitionSceneService::SetReloadTemplates(engine::TemplateRef fadeIn, engine::TemplateRef fadeOut) {
  reloadFadeInTemplate = fadeIn;
  reloadFadeOutTemplate = fadeOut;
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
  const bool again = GetScenes().PreviousSceneName() == GetScenes().ActiveSceneName();
  engine::SceneObject* overlay = GetEngine().Spawn(
      again && reloadFadeOutTemplate ? reloadFadeOutTemplate : fadeOutTransitionTemplate, CameraSpot());
  if (engine::SceneObject* camera = CameraObject()) overlay->SetParent(camera, true);
}

void TransitionSceneService::SwitchToScene(const std::string& nextSceneName) {
  Switch(nextSceneName, fadeInTransitionTemplate);
}

void TransitionSceneService::Switch(const std::string& nextSceneName, engine::TemplateRef overlay) {
  if (loadSceneOperation) return;
  // Refused before anything is shown: an overlay with no scene behind it
  // would leave the player in front of a black screen for good.
  if (!GetScenes().HasScene(nextSceneName))
    throw std::invalid_argument("No scene named '" + nextSceneName + "' in the build");
  fadeIn_ = engine::Ref<engine::SceneObject>(GetEngine().Spawn(overlay, CameraSpot()));
  StartLoad(nextSceneName, "");
  if (!listening_) eventDispatcherService->AddEventListener(this, &TransitionSceneService::OnTransitionFadeInDone);
  listening_ = true;
}

void TransitionSceneService::StartLoad(std::string sceneName, std::string note) {
  // A file that cannot even be read gives way at once, down the fallbacks.
  for (;;) {
    try {
      loadSceneOperation = GetScenes().LoadSceneAsync(sceneName);
      loadSceneOperation->SetArrivalNote(note);
      return;
    } catch (const std::exception& e) {
      GetLog().Error(e.what());
    }
    note = scene_fallback::Notice(sceneName);
    sceneName = scene_fallback::After(sceneName);
    if (sceneName.empty() || !GetScenes().HasScene(sceneName)) return GiveUp(note);
  }
}

void TransitionSceneService::OnUpdate() {
  // The scene could not be built when it was to take over (the engine has
  // logged why): the screen is covered already, so the fallback goes at once.
  if (!loadSceneOperation || !loadSceneOperation->Failed()) return;
  const std::string failed = loadSceneOperation->SceneName();
  const std::string next = scene_fallback::After(failed);
  if (next.empty() || !GetScenes().HasScene(next)) return GiveUp(scene_fallback::Notice(failed));
  StartLoad(next, scene_fallback::Notice(failed));
  if (loadSceneOperation) loadSceneOperation->AllowActivation();
}

void TransitionSceneService::GiveUp(const std::string& note) {
  // Nowhere left to go: the scene stays, uncovered and able to ask again.
  GetLog().Error(note + "; staying in '" + GetScenes().ActiveSceneName() + "'");
  loadSceneOperation.reset();
  if (fadeIn_) GetEngine().Destroy(fadeIn_.Get());
  fadeIn_ = {};
  for (SceneNoticeHandler* notice : GetEngine().FindObjectsOfType<SceneNoticeHandler>()) notice->Show(note);
}

void TransitionSceneService::ReloadScene() {
  Switch(GetScenes().ActiveSceneName(), reloadFadeInTemplate ? reloadFadeInTemplate : fadeInTransitionTemplate);
}

void TransitionSceneService::OnTransitionFadeInDone(const TransitionFadeInDoneEvent&) {
  if (loadSceneOperation) loadSceneOperation->AllowActivation();
}
