#pragma once
#include <cstdint>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine
class TransitionSceneService;
class DataService;
class EventDispatcherService;

// One level of the level-select page. It tests touches itself every frame
// so that a press shows while held and fires only once every finger is up.
// Runs before the menu's manager (order -1), whose first build needs the
// looks captured here.
class LevelButton : public CustomBehaviour {
  WARPLING_COMPONENT(LevelButton)
 public:
  int32_t GetPosition() const { return position; }
  void UpdateLevel(int32_t newLevel);
  // Label, collectible marker and lock, from `level`.
  void ReloadButtonBehavior();

  int32_t GetLevel() const { return level; }
  bool IsLock() const { return isLock; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool HasCollectible();
  bool IsButtonTouched();
  bool IsScreenTouched();
  void ShowPressed();
  void ShowNotPressed();

  engine::Ref<TransitionSceneService> transitionSceneService;
  engine::Ref<DataService> dataService;
  engine::Ref<EventDispatcherService> eventDispatcherService;
  int32_t position = 0;
  engine::Ref<engine::RectTransform> buttonPanel;
  engine::Ref<engine::RectTransform> currentObject;
  engine::SpriteRef pressedImage;
  engine::SpriteRef lockImage;
  engine::SpriteRef notPressedImage;
  engine::Ref<engine::SceneObject> collectibleObject;
  engine::Ref<engine::Image> currentImage;
  engine::Vec2 initOffsetMax, initOffsetMin;
  bool touchReleased = true;
  bool isButtonTouched = false;
  int32_t level = 0;
  bool isLock = false;
};
