#pragma once
#include <vector>

#include "engine/Core/ComponentDescription.hpp"

class SwitchBlockHandler;

// Flips the timed blocks under its container every 2 s, or every timed block
// of the scene when it names no container; blocks made later are never
// collected.
class SwitchBlockManager : public engine::Component {
  WARPLING_COMPONENT(SwitchBlockManager)
 public:
  void OnStart() override;

 private:
  engine::Routine SwitchBlocks();

  engine::Ref<engine::SceneObject> switchBlockContainer;
  std::vector<engine::Ref<SwitchBlockHandler>> switchBlocks;
};
