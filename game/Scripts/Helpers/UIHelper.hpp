#pragma once
#include <string>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;
class TransitionSceneService;

// Interface-button target: go to a scene named by the designer.
class UIHelper : public CustomBehaviour {
  WARPLING_COMPONENT(UIHelper)
 public:
  void SwitchToScene(const std::string& sceneName);

 private:
  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<TransitionSceneService> transitionSceneService;
};
