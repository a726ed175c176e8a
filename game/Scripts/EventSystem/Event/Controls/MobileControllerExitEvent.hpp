/*
 * Carries the name of the control that was left; the string is moved in, so the record owns its
 * text.
 */
#pragma once
#include <string>
#include <utility>

#include "EventSystem/IEvent.hpp"

// A finger left an on-screen control.
class MobileControllerExitEvent : public IEvent {
 public:
  explicit MobileControllerExitEvent(std::string controllerName) : controllerName(std::move(controllerName)) {}
  const std::string& GetControllerName() const { return controllerName; }

 private:
  std::string controllerName;
};
