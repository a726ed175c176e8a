#pragma once
#include <string>
#include <utility>

#include "EventSystem/IEvent.hpp"

// A finger entered an on-screen control ("left", "right", "jump", "teleporter", "leave").
class MobileControllerEnterEvent : public IEvent {
 public:
  explicit MobileControllerEnterEvent(std::string controllerName) : controllerName(std::move(controllerName)) {}
  const std::string& GetControllerName() const { return controllerName; }

 private:
  std::string controllerName;
};
