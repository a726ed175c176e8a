#include "Handlers/LevelEndBannerHandler.hpp"

#include "EventSystem/Event/Collectible/CollectiblePickedUp.hpp"
#include "EventSystem/Event/Level/LevelEndEvent.hpp"
#include "Managers/LevelManager.hpp"
#include "Services/DataService.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Services/SfxService.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/UI/TextLabel.hpp"

WARPLING_REGISTER(LevelEndBannerHandler) {
  d.Inject("eventDispatcherService", &LevelEndBannerHandler::eventDispatcherService);
  d.Inject("sfxService", &LevelEndBannerHandler::sfxService);
  d.Inject("dataService", &LevelEndBannerHandler::dataService);
  d.Field("banner", &LevelEndBannerHandler::banner);
  d.Field("levelText", &LevelEndBannerHandler::levelText);
  d.Field("collectibleText", &LevelEndBannerHandler::collectibleText);
  d.Field("recordText", &LevelEndBannerHandler::recordText);
}

// The banner is hidden and the old record read before the listeners are added, so both are settled
// when the first event arrives.
void LevelEndBannerHandler::OnStart() {
  if (banner) banner->SetActive(false);
  // Read before this visit can save anything, so "found now" and "found before" stay apart.
  foundBefore_ = dataService->HasCollectibleByLevel(LevelManager::LevelNumberOf(GetScenes().ActiveSceneName()));
  eventDispatcherService->AddEventListener(this, &LevelEndBannerHandler::OnCollectiblePickedUp);
  eventDispatcherService->AddEventListener(this, &LevelEndBannerHandler::OnLevelEnd);
}

// Only notes the pickup; the text waits for the level's end.
void LevelEndBannerHandler::OnCollectiblePickedUp(const CollectiblePickedUp&) { foundNow_ = true; }

void LevelEndBannerHandler::OnLevelEnd(const LevelEndEvent&) {
  if (levelText)
    levelText->SetText("Level " + std::to_string(LevelManager::LevelNumberOf(GetScenes().ActiveSceneName())));
  // A pickup on this visit wins over an older one, so finding the relic again still reads
  // FOUND_NOW.
  if (collectibleText) collectibleText->SetText(foundNow_ ? FOUND_NOW : foundBefore_ ? FOUND_BEFORE : NOT_FOUND);
  StartRoutine(Show());
}

std::string LevelEndBannerHandler::Seconds(int32_t ms) {
  // Tenths, cut rather than rounded: a shown time is never better than the run.
  return std::to_string(ms / 1000) + "." + std::to_string(ms / 100 % 10) + " s";
}

std::string LevelEndBannerHandler::RecordLine(const LevelFinish& run, const LevelRecord& before) {
  if (!before.timeMs || run.timeMs < *before.timeMs) return "New best: " + Seconds(run.timeMs);
  return "Time: " + Seconds(run.timeMs) + "  Best: " + Seconds(*before.timeMs);
}

engine::Routine LevelEndBannerHandler::Show() {
  // A beat after the door's own sound, well inside the half second before the cut.
  co_await engine::WaitSeconds(0.2f);
  // By now the level controller has measured the run and saved it.
  if (recordText)
    if (auto* level = GetEngine().FindObjectOfType<LevelManager>(); level && level->Finished())
      recordText->SetText(RecordLine(level->Finished()->run, level->Finished()->before));
  if (banner) banner->SetActive(true);
  sfxService->PlayLevelBannerAudio();
}
