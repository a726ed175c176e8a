#pragma once
#include <memory>
#include <string>

#include "Helpers/CustomBehaviour.hpp"
#include "Services/IService.hpp"
#include "engine/Core/Assets.hpp"
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Core/SceneManager.hpp"

class EventDispatcherService;
class CameraService;
class TransitionFadeInDoneEvent;

// Every scene change after start-up: a fade-in overlay covers the screen
// while the next scene loads in the background, and the load takes over
// when the overlay's animation reports its end. One change per scene: the
// first request wins. A scene that cannot be loaded gives way to the level
// select (or the title), which shows why.
class TransitionSceneService : public CustomBehaviour, public IService {
  WARPLING_COMPONENT(TransitionSceneService)
 public:
  static inline const std::string NAME = "TransitionSceneService";
  std::string GetName() const override { return NAME; }

  void SetFadeInTransitionTemplate(engine::TemplateRef fadeInTransition);
  void SetFadeOutTransitionTemplate(engine::TemplateRef fadeOutTransition);
  // The overlays of a scene loaded again (a death, a restart): quicker, so
  // the way back is short. Unset, the usual ones serve.
  void SetReloadTemplates(engine::TemplateRef fadeIn, engine::TemplateRef fadeOut);

  // The opening overlay, riding on the camera while it clears (the quicker
  // one when the scene was loaded again).
  void InstantiateFadeOutTransition();
  void SwitchToScene(const std::string& nextSceneName);
  // The active scene again, behind the quicker overlay.
  void ReloadScene();

 protected:
  void OnUpdate() override;

 private:
  void OnTransitionFadeInDone(const TransitionFadeInDoneEvent& transitionFadeInDoneEvent);
  void Switch(const std::string& nextSceneName, engine::TemplateRef overlay);
  void StartLoad(std::string sceneName, std::string note);
  void GiveUp(const std::string& note);
  engine::SceneObject* CameraObject() const;
  engine::Vec3 CameraSpot() const;

  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<CameraService> cameraService;
  engine::TemplateRef fadeInTransitionTemplate;
  engine::TemplateRef fadeOutTransitionTemplate;
  engine::TemplateRef reloadFadeInTemplate, reloadFadeOutTemplate;
  // Set once and never cleared: this service serves one scene change. Only
  // a load that failed gives way to another, or back to none.
  std::shared_ptr<engine::SceneLoad> loadSceneOperation;
  engine::Ref<engine::SceneObject> fadeIn_;
  bool listening_ = false;
};
