/*
 * Ties one switch button of the level menu to the current page. A press goes out as
 * SwitchLevelPressed, and the page comes back in LevelMenuRangeChange, which decides whether the
 * button can be pressed. The page is not stored or worked out here.
 */
#include "Handlers/SwitchLevelMenuHandler.hpp"

#include "EventSystem/Event/UI/ButtonPressedUIEvent.hpp"
#include "EventSystem/Event/UI/LevelMenu/LevelMenuRangeChange.hpp"
#include "EventSystem/Event/UI/LevelMenu/SwitchLevelPressed.hpp"
#include "Managers/LevelMenuManager.hpp"
#include "Services/EventDispatcherService.hpp"
#include "engine/UI/Button.hpp"

WARPLING_REGISTER(SwitchLevelMenuHandler) {
  d.Inject("eventDispatcherService", &SwitchLevelMenuHandler::eventDispatcherService);
  d.Field("isLeftSwitch", &SwitchLevelMenuHandler::isLeftSwitch);
  d.Operation("DispatchSwitchLevelDirection", &SwitchLevelMenuHandler::DispatchSwitchLevelDirection);
  d.Operation("UpdateSwitchButtonInteractivity", &SwitchLevelMenuHandler::UpdateSwitchButtonInteractivity);
}

void SwitchLevelMenuHandler::OnStart() {
  switchLevelButton = GetSceneObject().GetComponent<engine::Button>();
  // Assumes page 1 until an event says otherwise, so a left switch starts out disabled. The button
  // must be looked up first, or this call does nothing.
  UpdateSwitchButtonInteractivity(1);
  eventDispatcherService->AddEventListener(this, &SwitchLevelMenuHandler::OnLevelMenuRangeChange);
}

// The direction is the caller's and is not compared with isLeftSwitch.
void SwitchLevelMenuHandler::DispatchSwitchLevelDirection(int32_t direction) {
  eventDispatcherService->DispatchEvent(SwitchLevelPressed(direction));
  eventDispatcherService->DispatchEvent(ButtonPressedUIEvent(&GetSceneObject()));
}

void SwitchLevelMenuHandler::UpdateSwitchButtonInteractivity(int32_t levelMenuPage) {
  if (!switchLevelButton) return;
  // Pages count from 1, and each switch is disabled on the page where its direction ends. If
  // PAGE_COUNT were 4, the right switch would work on pages 1 to 3 and the left one on 2 to 4.
  const int32_t lastPage = isLeftSwitch ? 1 : LevelMenuManager::PAGE_COUNT;
  switchLevelButton->SetInteractable(levelMenuPage != lastPage);
}

void SwitchLevelMenuHandler::OnLevelMenuRangeChange(const LevelMenuRangeChange& levelMenuRangeChange) {
  UpdateSwitchButtonInteractivity(levelMenuRangeChange.GetLevelMenuPage());
}
