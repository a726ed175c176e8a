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
// first request wins.
class TransitionSceneService : public CustomBehaviour, public IService {
  WARPLING_COMPONENT(TransitionSceneService)
 public:
  static inline const std::string NAME = "TransitionSceneService";
  std::string GetName() const override { return NAME; }

  void SetFadeInTransitionTemplate(engine::TemplateRef fadeInTransition);
  void SetFadeOutTransitionTemplate(engine::TemplateRef fadeOutTransition);

  // The opening overlay, riding on the camera while it clears.
  void InstantiateFadeOutTransition();
  void SwitchToScene(const std::string& nextSceneName);
  void ReloadScene();

 private:
  void OnTransitionFadeInDone(const TransitionFadeInDoneEvent& transitionFadeInDoneEvent);
  engine::SceneObject* CameraObject() const;
  engine::Vec3 CameraSpot() const;

  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<CameraService> cameraService;
  engine::TemplateRef fadeInTransitionTemplate;
  engine::TemplateRef fadeOutTransitionTemplate;
  // Set once and never cleared: this service serves one scene change.
  std::shared_ptr<engine::SceneLoad> loadSceneOperation;
};
