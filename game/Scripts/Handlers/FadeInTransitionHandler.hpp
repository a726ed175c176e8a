#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;

// Sits on the fade-in overlay: its animation calls DispatchEndTransitionEvent
// on its last frame, which lets the pending scene take over.
class FadeInTransitionHandler : public CustomBehaviour {
  WARPLING_COMPONENT(FadeInTransitionHandler)
 public:
  void DispatchEndTransitionEvent();

 private:
  engine::Ref<EventDispatcherService> eventDispatcherService;
};
