#pragma once
#include <cstdint>

#include "Handlers/LevelTouchButton.hpp"
#include "engine/Core/ComponentDescription.hpp"

class DataService;

// One level of the level-select page; its click is heard. Runs before the
// menu's manager (order -1), whose first build needs the looks captured here.
class LevelButton : public LevelTouchButton {
  WARPLING_COMPONENT(LevelButton)
 public:
  LevelButton() : LevelTouchButton(0) {}
  int32_t GetPosition() const { return position; }
  void UpdateLevel(int32_t newLevel);
  // Label, collectible marker and lock, from `level`.
  void ReloadButtonBehavior();

  int32_t GetLevel() const { return level; }

 protected:
  void OnPressCompleted() override;

 private:
  bool HasCollectible();

  engine::Ref<DataService> dataService;
  int32_t position = 0;
  engine::Ref<engine::SceneObject> collectibleObject;
  // Shown once the level is finished; and, while its collectible is still
  // hidden, the empty marker that says there is one to find.
  engine::Ref<engine::SceneObject> finishedObject;
  engine::Ref<engine::SceneObject> collectibleMissingObject;
};
