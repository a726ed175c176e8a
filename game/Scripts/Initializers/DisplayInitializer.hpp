#pragma once
#include "engine/Core/ComponentDescription.hpp"

// Every scene starts with the player's choice of a filled screen or the
// 16:9 frame with bars (the options screen changes it; the settings store
// keeps it).
class DisplayInitializer : public engine::Component {
  WARPLING_COMPONENT(DisplayInitializer)
 public:
  void OnCreate() override;
};
