#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;

// Interface-button target that only asks for the click sound.
class ButtonClickHandler : public CustomBehaviour {
  WARPLING_COMPONENT(ButtonClickHandler)
 public:
  void ButtonClicked();

 private:
  engine::Ref<EventDispatcherService> eventDispatcherService;
};
