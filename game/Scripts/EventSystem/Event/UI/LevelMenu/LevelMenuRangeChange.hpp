#pragma once
#include <cstdint>

#include "EventSystem/IEvent.hpp"

// The level-select screen turned to another page.
class LevelMenuRangeChange : public IEvent {
 public:
  explicit LevelMenuRangeChange(int32_t levelMenuPage) : levelMenuPage(levelMenuPage) {}
  int32_t GetLevelMenuPage() const { return levelMenuPage; }

 private:
  int32_t levelMenuPage;
};
