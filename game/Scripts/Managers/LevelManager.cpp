#include "Managers/LevelManager.hpp"

#include <charconv>
#include <stdexcept>

#include "EventSystem/Event/Collectible/CollectiblePickedUp.hpp"
#include "EventSystem/Event/Controls/MobileControllerExitEvent.hpp"
#include "EventSystem/Event/Level/LevelEndEvent.hpp"
#include "EventSystem/Event/PlayerEvent/PlayerDeath.hpp"
#include "Services/CameraService.hpp"
#include "Services/DataService.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Services/PlayerService.hpp"
#include "Services/SfxService.hpp"
#include "Helpers/LevelProgress.hpp"
#include "Services/TransitionSceneService.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(LevelManager) {
  d.Inject("eventDispatcherService", &LevelManager::eventDispatcherService);
  d.Inject("transitionSceneService", &LevelManager::transitionSceneService);
  d.Inject("playerService", &LevelManager::playerService);
  d.Inject("cameraService", &LevelManager::cameraService);
  d.Inject("sfxService", &LevelManager::sfxService);
  d.Inject("dataService", &LevelManager::dataService);
}

namespace {
const std::string LEVEL_PREFIX = "Level";
constexpr float SWITCH_DELAY = 0.5f;
// After a death only long enough to see it: the way back stays short.
constexpr float RESPAWN_DELAY = 0.25f;
}  // namespace

int32_t LevelManager::LevelNumberOf(const std::string& sceneName) {
  std::string digits = sceneName;
  for (size_t at; (at = digits.find(LEVEL_PREFIX)) != std::string::npos;) digits.erase(at, LEVEL_PREFIX.size());
  int32_t number = 0;
  const char* end = digits.data() + digits.size();
  auto [rest, error] = std::from_chars(digits.data(), end, number);
  if (digits.empty() || error != std::errc() || rest != end)
    throw std::invalid_argument("'" + sceneName + "' is not the name of a level");
  return number;
}

int32_t LevelManager::GetCurrentLevel() const { return LevelNumberOf(GetScenes().ActiveSceneName()); }

std::string LevelManager::GetNextLevel(const std::string& currentLevel) {
  return LEVEL_PREFIX + std::to_string(LevelNumberOf(currentLevel) + 1);
}

void LevelManager::OnStart() {
  transitionSceneService->InstantiateFadeOutTransition();
  eventDispatcherService->AddEventListener(this, &LevelManager::OnCollectiblePickedUp);
  eventDispatcherService->AddEventListener(this, &LevelManager::OnPlayerDeath);
  eventDispatcherService->AddEventListener(this, &LevelManager::OnLevelEnd);
  eventDispatcherService->AddEventListener(this, &LevelManager::OnMobileControllerExit);
}

void LevelManager::OnCollectiblePickedUp(const CollectiblePickedUp&) { hasCollectible = true; }

void LevelManager::OnPlayerDeath(const PlayerDeathEvent&) {
  // A death after the exit was reached does not undo it: the visit is over.
  if (!ended_) StartRoutine(ReloadScene());
}

void LevelManager::OnMobileControllerExit(const MobileControllerExitEvent& mobileControllerExitEvent) {
  if (mobileControllerExitEvent.GetControllerName() == "leave") transitionSceneService->SwitchToScene("LevelMenu");
}

void LevelManager::OnLevelEnd(const LevelEndEvent&) {
  ended_ = true;
  cameraService->StartRoutine(cameraService->ShakeScreenHandler(0.1f, 0.2f));
  playerService->LockPlayerControl();
  sfxService->PlayEndDoorAudio(0.5f);
  const int32_t level = GetCurrentLevel();
  {
    // The collectible and the unlock reach the disk in one write, so a game
    // killed at the exit keeps both or neither.
    engine::SettingsStore::Batch together(GetSettings());
    if (hasCollectible) dataService->SaveCollectiblePickedUp(level);
    if (level < LAST_LEVEL) LevelProgress::UnlockUpTo(GetSettings(), level + 1);
  }
  if (level >= LAST_LEVEL) StartRoutine(SwitchToCreditScene());
  else StartRoutine(SwitchLevel());
}

engine::Routine LevelManager::ReloadScene() {
  co_await engine::WaitSeconds(RESPAWN_DELAY);
  transitionSceneService->ReloadScene();
}

engine::Routine LevelManager::SwitchLevel() {
  co_await engine::WaitSeconds(SWITCH_DELAY);
  transitionSceneService->SwitchToScene(GetNextLevel(GetScenes().ActiveSceneName()));
}

engine::Routine LevelManager::SwitchToCreditScene() {
  co_await engine::WaitSeconds(SWITCH_DELAY);
  transitionSceneService->SwitchToScene("Credit");
}
