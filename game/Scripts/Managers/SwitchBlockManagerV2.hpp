#pragma once
#include <vector>

#include "engine/Core/ComponentDescription.hpp"

class SwitchBlockHandler;

// Flips every timed block of the scene every 2 s; blocks made later are never collected.
class SwitchBlockManagerV2 : public engine::Component {
  WARPLING_COMPONENT(SwitchBlockManagerV2)
 public:
  void OnStart() override;

 private:
  engine::Routine SwitchBlocks();

  std::vector<engine::Ref<SwitchBlockHandler>> switchBlocks;
};
