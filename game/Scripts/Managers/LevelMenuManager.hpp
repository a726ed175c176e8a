/*
 * Keeps the page number of the level menu and relabels the buttons whenever it changes. Page
 * requests arrive as events carrying a direction, and the page stays between 1 and PAGE_COUNT.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;
class TransitionSceneService;
class LevelButton;
class SwitchLevelPressed;

// The level-select screen: which page of ten levels is shown. Every visit
// starts on page 1.
class LevelMenuManager : public CustomBehaviour {
  WARPLING_COMPONENT(LevelMenuManager)
 public:
  // Five pages of ten buttons reach level 50, the same as LevelManager::LAST_LEVEL, so the two
  // must change together.
  static constexpr int32_t PAGE_COUNT = 5;

  int32_t GetCurrentLevelPage() const { return currentLevelPage; }

 protected:
  void OnStart() override;

 private:
  void BuildButtons();
  std::vector<LevelButton*> GetAllButtonSorted() const;
  void OnSwitchLevelPressed(const SwitchLevelPressed& switchLevelPressed);

  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<TransitionSceneService> transitionSceneService;
  int32_t currentLevelPage = 1;
};
