#pragma once
#include <cstdint>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/Math.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine
class TransitionSceneService;
class EventDispatcherService;

// A button that opens level `level`. It tests touches itself every frame so
// that a press shows while held and fires only once every finger is up.
class LevelTouchButton : public CustomBehaviour {
 public:
  bool IsLock() const { return isLock; }
  // Pressed from the keyboard or a gamepad: the press completes at once.
  bool OnSubmit() override;

 protected:
  explicit LevelTouchButton(int32_t firstLevel) : level(firstLevel) {}
  // Captures the designer's look and the panel's rest offsets.
  void OnStart() override;
  void OnUpdate() override;
  // A completed press, just before the level is asked for.
  virtual void OnPressCompleted() {}

  engine::Ref<TransitionSceneService> transitionSceneService;
  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<engine::RectTransform> buttonPanel;
  engine::SpriteRef pressedImage;
  engine::SpriteRef lockImage;
  engine::SpriteRef notPressedImage;
  engine::Ref<engine::Image> currentImage;
  int32_t level;
  bool isLock = false;

 private:
  bool IsButtonTouched();
  bool IsScreenTouched();
  void ShowPressed();
  void ShowNotPressed();

  engine::Ref<engine::RectTransform> currentObject;
  engine::Vec2 initOffsetMax, initOffsetMin;
  bool touchReleased = true;
  bool isButtonTouched = false;
};
