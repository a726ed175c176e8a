#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class OptionsUIManager;
class PauseUIManager;

// Opens the level's pause panel from the keyboard or gamepad (Escape, start),
// closes it again the same way, and opens it when the app loses focus or goes
// to the background, so a phone call never costs the player a life. The
// restart key (R, the gamepad's north) restarts as the panel's Restart does.
class PauseInputHandler : public CustomBehaviour {
  WARPLING_COMPONENT(PauseInputHandler)
 public:
  // Listening from enabling, not from the first frame: a focus loss in a
  // level's very first frame still pauses it.
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  engine::Ref<PauseUIManager> pauseUIManager;
  // While the options screen is open over the panel, its keys are its own.
  engine::Ref<OptionsUIManager> optionsUIManager;
  int listener_ = 0;
};
