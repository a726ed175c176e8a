#include "Managers/LevelManager.hpp"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "EventSystem/Event/Collectible/CollectiblePickedUp.hpp"
#include "EventSystem/Event/Controls/MobileControllerExitEvent.hpp"
#include "EventSystem/Event/Level/LevelEndEvent.hpp"
#include "EventSystem/Event/PlayerEvent/PlayerDeath.hpp"
#include "Items/Teleporters/PlayerTeleporter/TeleporterSystem.hpp"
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
// What one visit of a level counts across its reloads, for its records.
const std::string VISIT_DEATHS = "level.visitDeaths";
const std::string VISIT_TRIES = "level.visitTries";
}  // namespace

// Strips every "Level" from the name and parses what is left: "Level7" leaves "7" and gives 7,
// while "LevelMenu" leaves "Menu" and throws.
int32_t LevelManager::LevelNumberOf(const std::string& sceneName) {
  std::string digits = sceneName;
  for (size_t at; (at = digits.find(LEVEL_PREFIX)) != std::string::npos;) digits.erase(at, LEVEL_PREFIX.size());
  int32_t number = 0;
  const char* end = digits.data() + digits.size();
  auto [rest, error] = std::from_chars(digits.data(), end, number);
  // The parser stops at the first character that is not part of the number, so comparing rest with
  // end refuses a name such as "Level7b". A number too large for int32_t sets error and is refused
  // too.
  if (digits.empty() || error != std::errc() || rest != end)
    throw std::invalid_argument("'" + sceneName + "' is not the name of a level");
  return number;
}

int32_t LevelManager::GetCurrentLevel() const { return LevelNumberOf(GetScenes().ActiveSceneName()); }

// Knows nothing of LAST_LEVEL: "Level50" would give "Level51", so OnLevelEnd has to choose the
// credits before SwitchLevel is started.
std::string LevelManager::GetNextLevel(const std::string& currentLevel) {
  return LEVEL_PREFIX + std::to_string(LevelNumberOf(currentLevel) + 1);
}

void LevelManager::OnStart() {
  transitionSceneService->InstantiateFadeOutTransition();
  // A reload (after a death or a restart) goes on with the visit; coming from
  // anywhere else starts a new one.
  engine::RunCounters& visit = GetEngine().GetRunCounters();
  if (GetScenes().PreviousSceneName() != GetScenes().ActiveSceneName()) {
    visit.Set(VISIT_DEATHS, 0);
    visit.Set(VISIT_TRIES, 0);
  }
  visit.Add(VISIT_TRIES, 1);
  startedAt_ = GetTime().TimeSinceStart();
  eventDispatcherService->AddEventListener(this, &LevelManager::OnCollectiblePickedUp);
  eventDispatcherService->AddEventListener(this, &LevelManager::OnPlayerDeath);
  eventDispatcherService->AddEventListener(this, &LevelManager::OnLevelEnd);
  eventDispatcherService->AddEventListener(this, &LevelManager::OnMobileControllerExit);
}

// Only remembered here; OnLevelEnd does the saving, so a pickup in a level that is not finished is
// not saved by this class.
void LevelManager::OnCollectiblePickedUp(const CollectiblePickedUp&) { hasCollectible = true; }

void LevelManager::OnPlayerDeath(const PlayerDeathEvent&) {
  // A death after the exit was reached does not undo it: the visit is over.
  if (ended_) return;
  // Two hazards in one frame are still one death.
  if (!died_) GetEngine().GetRunCounters().Add(VISIT_DEATHS, 1);
  died_ = true;
  StartRoutine(ReloadScene());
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
    SaveRecords(level);
  }
  if (level >= LAST_LEVEL) StartRoutine(SwitchToCreditScene());
  else StartRoutine(SwitchLevel());
}

void LevelManager::SaveRecords(int32_t level) {
  engine::RunCounters& visit = GetEngine().GetRunCounters();
  LevelFinish run;
  run.timeMs = static_cast<int32_t>(std::lround((GetTime().TimeSinceStart() - startedAt_) * 1000.0));
  const TeleporterSystem* teleporters = TeleporterSystem::GetInstance(GetEngine());
  run.teleporters = teleporters ? teleporters->Placed() : 0;
  run.deaths = visit.Get(VISIT_DEATHS);
  run.tries = visit.Get(VISIT_TRIES);
  LevelRecords records(GetSettings(), GetLog());
  finish_ = Finish{run, records.Write(level, run)};
  // The visit is over: coming back to this level later is a new one.
  visit.Set(VISIT_DEATHS, 0);
  visit.Set(VISIT_TRIES, 0);
}

engine::Routine LevelManager::ReloadScene() {
  co_await engine::WaitSeconds(RESPAWN_DELAY);
  transitionSceneService->ReloadScene();
}

engine::Routine LevelManager::SwitchLevel() {
  co_await engine::WaitSeconds(SWITCH_DELAY);
  // The scene name is read after the wait, not when the routine starts.
  transitionSceneService->SwitchToScene(GetNextLevel(GetScenes().ActiveSceneName()));
}

engine::Routine LevelManager::SwitchToCreditScene() {
  co_await engine::WaitSeconds(SWITCH_DELAY);
  transitionSceneService->SwitchToScene("Credit");
}
