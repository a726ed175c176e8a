#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;

// Interface-button target that only asks for the click sound.
class ButtonPressedEventHelper : public CustomBehaviour {
  WARPLING_COMPONENT(ButtonPressedEventHelper)
 public:
  void DispatchButtonPressedEvent();

 private:
  engine::Ref<EventDispatcherService> eventDispatcherService;
};
