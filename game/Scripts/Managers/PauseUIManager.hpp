#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;
class TransitionSceneService;

// The in-level pause panel: stops game time while shown. Restart and leave
// put time back to normal speed so that the fade can run.
class PauseUIManager : public CustomBehaviour {
  WARPLING_COMPONENT(PauseUIManager)
 public:
  void DisplayPausePanel();
  bool IsPanelShown() const { return pausePanel && pausePanel->IsActiveSelf(); }
  void ResumeGame();
  void ReloadGame();
  void LeaveLevel();

 private:
  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<TransitionSceneService> transitionSceneService;
  engine::Ref<engine::SceneObject> pausePanel;
};
