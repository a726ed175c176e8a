#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

namespace engine {
class TextLabel;
class RectTransform;
}  // namespace engine
class PlayerService;

// While diamonds are against the clock, the seconds left float over the
// character (where the player is looking), in gem cyan, turning red for
// the last second; hidden otherwise.
class DiamondTimerHandler : public CustomBehaviour {
  WARPLING_COMPONENT(DiamondTimerHandler)
 public:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  engine::Ref<PlayerService> playerService;
  engine::Ref<engine::TextLabel> timerText;
  float height = 1.2f;  // world units above the character's centre
};
