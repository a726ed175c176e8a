#pragma once
#include "engine/Core/ComponentDescription.hpp"

// A level runs at the player's chosen game speed (an assist, 100 % unless
// chosen); the menus always run at full speed.
class GameSpeedHandler : public engine::Component {
  WARPLING_COMPONENT(GameSpeedHandler)
 public:
  void OnEnable() override;
  // The options screen may change it while the level is paused.
  void OnUpdate() override;
  void OnDisable() override;
};
