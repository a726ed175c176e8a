/*
 * Numbers the level buttons for the current page and changes page on request. OnStart labels the
 * buttons before it subscribes to page events. A valid change updates currentLevelPage, announces
 * it through the dispatcher and then labels the buttons again.
 */
#include "Managers/LevelMenuManager.hpp"

#include <algorithm>

#include "EventSystem/Event/UI/LevelMenu/LevelMenuRangeChange.hpp"
#include "EventSystem/Event/UI/LevelMenu/SwitchLevelPressed.hpp"
#include "Handlers/LevelButton.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Services/TransitionSceneService.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(LevelMenuManager) {
  d.Inject("eventDispatcherService", &LevelMenuManager::eventDispatcherService);
  d.Inject("transitionSceneService", &LevelMenuManager::transitionSceneService);
}

void LevelMenuManager::OnStart() {
  transitionSceneService->InstantiateFadeOutTransition();
  BuildButtons();
  eventDispatcherService->AddEventListener(this, &LevelMenuManager::OnSwitchLevelPressed);
}

std::vector<LevelButton*> LevelMenuManager::GetAllButtonSorted() const {
  auto buttons = GetEngine().FindObjectsOfType<LevelButton>();
  // The sorted order decides which level a button gets. The sort is stable, so buttons with equal
  // positions keep the order in which they were found.
  std::stable_sort(buttons.begin(), buttons.end(),
                   [](const LevelButton* a, const LevelButton* b) { return a->GetPosition() < b->GetPosition(); });
  return buttons;
}

void LevelMenuManager::BuildButtons() {
  const auto buttons = GetAllButtonSorted();
  // Page 1 starts at 1 * 10 - 9 + 0 = 1 and page 3 at 21; the tenth button of page 3 gets 30.
  for (size_t i = 0; i < buttons.size(); ++i)
    buttons[i]->UpdateLevel(currentLevelPage * 10 - 9 + static_cast<int32_t>(i));
}

void LevelMenuManager::OnSwitchLevelPressed(const SwitchLevelPressed& switchLevelPressed) {
  // Wide enough that no direction wraps around into a valid page.
  const int64_t candidate = int64_t{currentLevelPage} + switchLevelPressed.GetDirection();
  // Stepping back from page 1 gives 0 and forward from page 5 gives 6; both leave the page as it
  // is and send no event.
  if (candidate <= 0 || candidate > PAGE_COUNT) return;
  currentLevelPage = static_cast<int32_t>(candidate);
  eventDispatcherService->DispatchEvent(LevelMenuRangeChange(currentLevelPage));
  BuildButtons();
}
