#pragma once
#include <cstdint>

#include "EventSystem/IEvent.hpp"

// A page arrow of the level-select screen was pressed (-1 back, +1 forward).
class SwitchLevelPressed : public IEvent {
 public:
  explicit SwitchLevelPressed(int32_t direction) : direction(direction) {}
  int32_t GetDirection() const { return direction; }

 private:
  int32_t direction;
};
