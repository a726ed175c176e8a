#pragma once
#include <cstdint>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

namespace engine {
class Button;
}
class EventDispatcherService;
class LevelMenuRangeChange;

// A page arrow of the level-select screen; greyed out where it would leave
// the five pages.
class SwitchLevelMenuHandler : public CustomBehaviour {
  WARPLING_COMPONENT(SwitchLevelMenuHandler)
 public:
  // Bound to the arrow's click: -1 for the previous page, +1 for the next.
  void DispatchSwitchLevelDirection(int32_t direction);
  void UpdateSwitchButtonInteractivity(int32_t levelMenuPage);

 protected:
  void OnStart() override;

 private:
  void OnLevelMenuRangeChange(const LevelMenuRangeChange& levelMenuRangeChange);

  engine::Ref<EventDispatcherService> eventDispatcherService;
  bool isLeftSwitch = true;
  engine::Ref<engine::Button> switchLevelButton;
};
