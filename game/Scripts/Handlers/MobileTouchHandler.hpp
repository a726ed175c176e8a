#pragma once
#include <string>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;

// An on-screen control: a finger entering or leaving it becomes an event
// carrying the control's name; listeners decide what the name means.
class MobileTouchHandler : public CustomBehaviour {
  WARPLING_COMPONENT(MobileTouchHandler)
 public:
  const std::string& GetControllerName() const { return controllerName; }

  void OnPointerEnter(const engine::PointerEvent& e) override;
  void OnPointerExit(const engine::PointerEvent& e) override;

 private:
  engine::Ref<EventDispatcherService> eventDispatcherService;
  std::string controllerName;
};
