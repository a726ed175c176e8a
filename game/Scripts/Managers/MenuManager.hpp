#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class TransitionSceneService;
class EventDispatcherService;

// The menu comes out of the fade when it starts.
class MenuManager : public CustomBehaviour {
  WARPLING_COMPONENT(MenuManager)
 public:
  void OnStart() override;

 private:
  engine::Ref<TransitionSceneService> transitionSceneService;
  engine::Ref<EventDispatcherService> eventDispatcherService;
};
