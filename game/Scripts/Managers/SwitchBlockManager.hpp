#pragma once
#include <vector>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class SfxService;
class SwitchBlockHandler;

// Flips the timed blocks under its container every 2 s, or every timed block
// of the scene when it names no container; blocks made later are never
// collected. For the last `warningTime` before each flip the blocks blink and
// one tick sounds, so nobody standing on a block is dropped unwarned.
class SwitchBlockManager : public CustomBehaviour {
  WARPLING_COMPONENT(SwitchBlockManager)
 public:
  static constexpr float PERIOD = 2;
  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Routine SwitchBlocks();

  engine::Ref<SfxService> sfxService;
  engine::Ref<engine::SceneObject> switchBlockContainer;
  float warningTime = 0.5f;
  std::vector<engine::Ref<SwitchBlockHandler>> switchBlocks;
  double lastFlip_ = 0;
  bool warned_ = false;
};
