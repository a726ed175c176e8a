#pragma once
#include <string>
#include <vector>

#include "engine/Core/ComponentDescription.hpp"

namespace engine {
class TextLabel;
}

// The options screen, opened from the main menu and the pause panel: the
// assists (exact jumps, game speed), filling the screen or keeping the
// 16:9 frame, and the player's keys. Every choice
// is stored at once; keys are taken by pressing them, never two actions on
// one key.
class OptionsUIManager : public engine::Component {
  WARPLING_COMPONENT(OptionsUIManager)
 public:
  void DisplayOptions();
  void CloseOptions();
  bool IsShown() const { return optionsPanel && optionsPanel->IsActiveSelf(); }
  void ToggleExactJumps();
  void CycleGameSpeed();
  // Shown at once: the screen behind the panel and the panel itself re-lay out.
  void ToggleFillScreen();
  // Waits for the next key for that action ("Jump"); Escape or any gamepad
  // button keeps the old one.
  void StartRebind(std::string action);
  void ResetKeys();
  // The on-screen controls' size and opacity, listed instead of the keys
  // while touch is what the player last used.
  void CycleControlsSize();
  void CycleControlsOpacity();
  bool IsWaitingForKey() const { return !waitingFor_.empty(); }

  void OnUpdate() override;
  void OnDisable() override;

 private:
  void Refresh();
  void StopWaiting();
  void TakeKey(const std::string& key);

  engine::Ref<engine::SceneObject> optionsPanel;
  engine::Ref<engine::TextLabel> exactJumpsLabel, gameSpeedLabel, fillScreenLabel, messageLabel;
  // One per bindable action, in their order: Left, Right, Jump, Teleporter, Restart, Pause.
  std::vector<engine::Ref<engine::TextLabel>> keyLabels;
  engine::Ref<engine::TextLabel> controlsSizeLabel, controlsOpacityLabel;
  std::vector<engine::Ref<engine::SceneObject>> keyRows, touchRows;

  std::string waitingFor_;
  long waitingSince_ = 0;
  std::string message_;
  bool touchRowsShown_ = false;
};
