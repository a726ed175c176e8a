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
class SfxService;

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
  engine::Ref<SfxService> sfxService;  // optional: the locked level's refusal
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
  // A touch landing on a locked level: a shake and the refusal sound, so it
  // reads as "locked" rather than as a missed tap.
  void Refuse();
  void Shake();

  engine::Ref<engine::RectTransform> currentObject;
  engine::Vec2 initOffsetMax, initOffsetMin;
  bool touchReleased = true;
  bool isButtonTouched = false;
  bool lockedTouched_ = false;
  float shakeLeft_ = 0;
  engine::Vec3 restPosition_;
};
