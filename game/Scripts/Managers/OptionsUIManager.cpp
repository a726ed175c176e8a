/*
 * Turns presses on the options panel into stored settings, then rewrites the labels from those
 * settings, so the text shows what was really stored. Rebinding a key spans several frames:
 * StartRebind names the action and suspends UI focus, OnUpdate watches for a key from the next
 * frame on, and TakeKey refuses or stores it. waitingFor_ is the state they share, empty when no
 * key is awaited; StopWaiting clears it and gives the focus back.
 */
#include "Managers/OptionsUIManager.hpp"

#include <algorithm>
#include <array>
#include <iterator>

#include "Helpers/AssistOptions.hpp"
#include "Helpers/DisplayHelper.hpp"
#include "Helpers/TouchControlsOptions.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/UI/TextLabel.hpp"
#include "engine/UI/UiModule.hpp"

WARPLING_REGISTER(OptionsUIManager) {
  d.Field("optionsPanel", &OptionsUIManager::optionsPanel);
  d.Field("exactJumpsLabel", &OptionsUIManager::exactJumpsLabel);
  d.Field("gameSpeedLabel", &OptionsUIManager::gameSpeedLabel);
  d.Field("fillScreenLabel", &OptionsUIManager::fillScreenLabel);
  d.Field("messageLabel", &OptionsUIManager::messageLabel);
  d.Field("keyLabels", &OptionsUIManager::keyLabels);
  d.Field("controlsSizeLabel", &OptionsUIManager::controlsSizeLabel);
  d.Field("controlsOpacityLabel", &OptionsUIManager::controlsOpacityLabel);
  d.Field("keyRows", &OptionsUIManager::keyRows);
  d.Field("touchRows", &OptionsUIManager::touchRows);
  d.Operation("DisplayOptions", &OptionsUIManager::DisplayOptions);
  d.Operation("CloseOptions", &OptionsUIManager::CloseOptions);
  d.Operation("ToggleExactJumps", &OptionsUIManager::ToggleExactJumps);
  d.Operation("CycleGameSpeed", &OptionsUIManager::CycleGameSpeed);
  d.Operation("ToggleFillScreen", &OptionsUIManager::ToggleFillScreen);
  d.Operation("StartRebind", &OptionsUIManager::StartRebind);
  d.Operation("ResetKeys", &OptionsUIManager::ResetKeys);
  d.Operation("CycleControlsSize", &OptionsUIManager::CycleControlsSize);
  d.Operation("CycleControlsOpacity", &OptionsUIManager::CycleControlsOpacity);
}

namespace {
const auto& ACTIONS = engine::InputState::BINDABLE_ACTIONS;

// The next of a setting's values after the one stored, round to the first.
template <size_t N>
void CycleSetting(engine::SettingsStore& settings, const char* key, const std::array<int, N>& values, int current) {
  // With values 80, 100, 120, a current 100 stores 120 and a current 120 stores 80. A current
  // value missing from the list, such as 90, also stores 80; the end test comes before the
  // increment because an end iterator must not be advanced.
  auto it = std::find(values.begin(), values.end(), current);
  settings.SetInt(key, it == values.end() || ++it == values.end() ? values.front() : *it);
}

std::string Joined(const std::vector<std::string>& keys) {
  std::string out;
  // The separator goes in only once something is written: A and B give "A / B", and no keys give
  // an empty text.
  for (const auto& k : keys) out += (out.empty() ? "" : " / ") + k;
  return out;
}
}  // namespace

void OptionsUIManager::DisplayOptions() {
  message_.clear();
  if (optionsPanel) optionsPanel->SetActive(true);
  Refresh();
}

void OptionsUIManager::CloseOptions() {
  // Drops a pending rebind first, or UI focus would stay suspended after the panel has gone.
  StopWaiting();
  if (optionsPanel) optionsPanel->SetActive(false);
}

void OptionsUIManager::ToggleExactJumps() {
  auto& settings = GetSettings();
  // Exact is the opposite of forgiving, so passing the current forgiving value is already the
  // flip: forgiving now means exact next.
  AssistOptions::SetExactJumps(settings, AssistOptions::ForgivingJumps(settings));
  Refresh();
}

void OptionsUIManager::CycleGameSpeed() {
  auto& settings = GetSettings();
  const auto& speeds = AssistOptions::GAME_SPEEDS;
  auto it = std::find(speeds.begin(), speeds.end(), AssistOptions::GameSpeedPercent(settings));
  settings.SetInt(AssistOptions::GAME_SPEED, ++it == speeds.end() ? speeds.front() : *it);
  Refresh();
}

void OptionsUIManager::ToggleFillScreen() {
  auto& settings = GetSettings();
  DisplayHelper::SetFillScreenEnable(settings, !DisplayHelper::IsFillScreenEnable(settings));
  DisplayHelper::Apply(GetEngine());
  Refresh();
}

void OptionsUIManager::CycleControlsSize() {
  auto& settings = GetSettings();
  CycleSetting(settings, TouchControlsOptions::SIZE, TouchControlsOptions::SIZES,
               TouchControlsOptions::SizePercent(settings));
  Refresh();
}

void OptionsUIManager::CycleControlsOpacity() {
  auto& settings = GetSettings();
  CycleSetting(settings, TouchControlsOptions::OPACITY, TouchControlsOptions::OPACITIES,
               TouchControlsOptions::OpacityPercent(settings));
  Refresh();
}

void OptionsUIManager::StartRebind(std::string action) {
  // The action arrives as plain text, so a name that is not bindable is ignored and a wait already
  // under way goes on unchanged.
  if (std::find(std::begin(ACTIONS), std::end(ACTIONS), action) == std::end(ACTIONS)) return;
  // Choosing another row during a wait simply moves the wait to that action.
  waitingFor_ = action;
  // The press that chose the row is not the key.
  waitingSince_ = GetTime().FrameCount();
  message_ = "Press a key for " + action + " (Escape keeps it)";
  if (auto* ui = GetEngine().FindModule<engine::UiModule>()) ui->SetFocusSuspended(true);
  Refresh();
}

void OptionsUIManager::ResetKeys() {
  StopWaiting();
  for (const char* action : ACTIONS) GetSettings().DeleteKey(AssistOptions::KeySetting(action));
  AssistOptions::ApplyKeyBindings(GetEngine());
  message_ = "Keys back to their defaults";
  Refresh();
}

void OptionsUIManager::OnUpdate() {
  // Picks up a change of input device while the panel is open, by comparing it with the rows
  // Refresh last chose.
  if (IsShown() && (GetInput().LastDevice() == engine::InputDevice::Touch) != touchRowsShown_) Refresh();
  // A rebind started in frame 100 takes keys from frame 101 on.
  if (waitingFor_.empty() || GetTime().FrameCount() <= waitingSince_) return;
  // A gamepad has no keys to give: any of its buttons keeps the old key.
  for (const char* place : engine::InputState::GAMEPAD_BUTTONS)
    if (GetInput().GetGamepadButtonDown(place)) return TakeKey("Escape");
  auto keys = GetInput().KeysDown();
  if (keys.empty()) return;
  // Several keys can be reported in one frame; sorting makes the choice independent of their
  // order, so B and A together give A.
  std::sort(keys.begin(), keys.end());
  TakeKey(keys.front());
}

void OptionsUIManager::TakeKey(const std::string& key) {
  // Copied because StopWaiting empties waitingFor_, and the action's name is still needed below.
  const std::string action = waitingFor_;
  engine::InputState& input = GetInput();
  // Ending the wait up front gives the focus back on each of the exits below, and lets Refresh
  // show the action's keys again instead of "...".
  StopWaiting();
  // The key is the screen's: nothing behind the panel acts on it.
  for (const char* a : ACTIONS) input.ConsumeButtonDown(a);
  // Cancel is not one of the bindable actions, so the loop above does not cover it.
  input.ConsumeButtonDown("Cancel");
  // Escape is the way out of a rebind and so can never be bound here; stored settings and live
  // keys stay as they were.
  if (key == "Escape") {
    message_.clear();
    Refresh();
    return;
  }
  for (const char* other : ACTIONS) {
    const auto& used = input.KeysOf(other);
    // Pressing a key the action itself already has is accepted. A key held by another action
    // changes neither of them, and the wait is over, so the row must be chosen again.
    if (other != action && std::find(used.begin(), used.end(), key) != used.end()) {
      message_ = key + " is already " + other + "'s key";
      Refresh();
      return;
    }
  }
  GetSettings().SetString(AssistOptions::KeySetting(action), key);
  // Replaces the action's whole key list: one that had two keys keeps only the new one. The line
  // above stores the choice, this one puts it to use at once.
  input.SetKeys(action, {key});
  message_.clear();
  Refresh();
}

void OptionsUIManager::StopWaiting() {
  // Lets callers skip the check, and keeps this from lifting a focus suspension when no rebind is
  // pending.
  if (waitingFor_.empty()) return;
  waitingFor_.clear();
  if (auto* ui = GetEngine().FindModule<engine::UiModule>()) ui->SetFocusSuspended(false);
}

// Being disabled in the middle of a rebind must not leave UI focus suspended.
void OptionsUIManager::OnDisable() { StopWaiting(); }

void OptionsUIManager::Refresh() {
  const auto& settings = GetSettings();
  if (exactJumpsLabel)
    exactJumpsLabel->SetText(std::string("Exact jumps: ") + (AssistOptions::ForgivingJumps(settings) ? "Off" : "On"));
  if (gameSpeedLabel)
    gameSpeedLabel->SetText("Game speed: " + std::to_string(AssistOptions::GameSpeedPercent(settings)) + "%");
  if (fillScreenLabel)
    fillScreenLabel->SetText(std::string("Fill screen: ") +
                             (DisplayHelper::IsFillScreenEnable(settings) ? "On" : "Off"));
  // Labels and actions are paired by position, up to the shorter list, so the order of keyLabels
  // matters; an empty entry is skipped without shifting the rest.
  for (size_t i = 0; i < keyLabels.size() && i < std::size(ACTIONS); ++i) {
    if (!keyLabels[i]) continue;
    const std::string action = ACTIONS[i];
    keyLabels[i]->SetText(action + ": " +
                          (action == waitingFor_ ? std::string("...") : Joined(GetInput().KeysOf(action))));
  }
  if (controlsSizeLabel)
    controlsSizeLabel->SetText("Pad size: " + std::to_string(TouchControlsOptions::SizePercent(settings)) + "%");
  if (controlsOpacityLabel)
    controlsOpacityLabel->SetText("Pad opacity: " + std::to_string(TouchControlsOptions::OpacityPercent(settings)) +
                                  "%");
  // A phone has no keys to bind: touch last used lists the controls' looks instead.
  const bool touch = GetInput().LastDevice() == engine::InputDevice::Touch && waitingFor_.empty();
  // Only rows in the wrong state are switched: with touch true, a key row that is active gets
  // hidden and one already hidden is left alone. A pending rebind makes touch false, which keeps
  // the "..." row in view.
  for (auto& r : keyRows)
    if (r && r->IsActiveSelf() == touch) r->SetActive(!touch);
  for (auto& r : touchRows)
    if (r && r->IsActiveSelf() != touch) r->SetActive(touch);
  touchRowsShown_ = touch;
  if (messageLabel) messageLabel->SetText(message_);
}
