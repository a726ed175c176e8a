#pragma once
#include <set>
#include <string>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;

// An on-screen control: a finger entering or leaving it becomes an event
// carrying the control's name; listeners decide what the name means.
// A control that only a fresh touch-down works (the teleporter) ignores a
// finger sliding onto it; one that acts on lifting (leave) does nothing for a
// finger that slides off, so a thumb can still change its mind.
class MobileTouchHandler : public CustomBehaviour {
  WARPLING_COMPONENT(MobileTouchHandler)
 public:
  const std::string& GetControllerName() const { return controllerName; }
  // A finger is on it (the pressed look).
  bool IsHeld() const { return !fingers_.empty(); }

  // Hidden under a finger (a key was pressed): the finger lets go, so a run
  // or a jump held through it does not stick. Leaving needs a lift on it.
  void LetGo();

  void OnPointerEnter(const engine::PointerEvent& e) override;
  void OnPointerExit(const engine::PointerEvent& e) override;
  void OnDisable() override;

 private:
  engine::Ref<EventDispatcherService> eventDispatcherService;
  std::string controllerName;
  bool freshTouchOnly = false;
  bool exitOnLiftOnly = false;
  std::set<int> fingers_;  // the pointers on it that it took
};
