#include "Managers/OptionsUIManager.hpp"

#include <algorithm>
#include <iterator>

#include "Helpers/AssistOptions.hpp"
#include "Helpers/DisplayHelper.hpp"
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
  d.Operation("DisplayOptions", &OptionsUIManager::DisplayOptions);
  d.Operation("CloseOptions", &OptionsUIManager::CloseOptions);
  d.Operation("ToggleExactJumps", &OptionsUIManager::ToggleExactJumps);
  d.Operation("CycleGameSpeed", &OptionsUIManager::CycleGameSpeed);
  d.Operation("ToggleFillScreen", &OptionsUIManager::ToggleFillScreen);
  d.Operation("StartRebind", &OptionsUIManager::StartRebind);
  d.Operation("ResetKeys", &OptionsUIManager::ResetKeys);
}

namespace {
const auto& ACTIONS = engine::InputState::BINDABLE_ACTIONS;

std::string Joined(const std::vector<std::string>& keys) {
  std::string out;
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
  StopWaiting();
  if (optionsPanel) optionsPanel->SetActive(false);
}

void OptionsUIManager::ToggleExactJumps() {
  auto& settings = GetSettings();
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

void OptionsUIManager::StartRebind(std::string action) {
  if (std::find(std::begin(ACTIONS), std::end(ACTIONS), action) == std::end(ACTIONS)) return;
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
  if (waitingFor_.empty() || GetTime().FrameCount() <= waitingSince_) return;
  // A gamepad has no keys to give: any of its buttons keeps the old key.
  for (const char* place : engine::InputState::GAMEPAD_BUTTONS)
    if (GetInput().GetGamepadButtonDown(place)) return TakeKey("Escape");
  auto keys = GetInput().KeysDown();
  if (keys.empty()) return;
  std::sort(keys.begin(), keys.end());
  TakeKey(keys.front());
}

void OptionsUIManager::TakeKey(const std::string& key) {
  const std::string action = waitingFor_;
  engine::InputState& input = GetInput();
  StopWaiting();
  // The key is the screen's: nothing behind the panel acts on it.
  for (const char* a : ACTIONS) input.ConsumeButtonDown(a);
  input.ConsumeButtonDown("Cancel");
  if (key == "Escape") {
    message_.clear();
    Refresh();
    return;
  }
  for (const char* other : ACTIONS) {
    const auto& used = input.KeysOf(other);
    if (other != action && std::find(used.begin(), used.end(), key) != used.end()) {
      message_ = key + " is already " + other + "'s key";
      Refresh();
      return;
    }
  }
  GetSettings().SetString(AssistOptions::KeySetting(action), key);
  input.SetKeys(action, {key});
  message_.clear();
  Refresh();
}

void OptionsUIManager::StopWaiting() {
  if (waitingFor_.empty()) return;
  waitingFor_.clear();
  if (auto* ui = GetEngine().FindModule<engine::UiModule>()) ui->SetFocusSuspended(false);
}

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
  for (size_t i = 0; i < keyLabels.size() && i < std::size(ACTIONS); ++i) {
    if (!keyLabels[i]) continue;
    const std::string action = ACTIONS[i];
    keyLabels[i]->SetText(action + ": " +
                          (action == waitingFor_ ? std::string("...") : Joined(GetInput().KeysOf(action))));
  }
  if (messageLabel) messageLabel->SetText(message_);
}
