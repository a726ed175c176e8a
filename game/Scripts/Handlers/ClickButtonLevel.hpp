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
class EventDispatcherService;

// A level button outside the paged menu: its level is the designer's, it is
// locked once at start-up and makes no click sound.
class ButtonClickLevel : public CustomBehaviour {
  WARPLING_COMPONENT(ButtonClickLevel)
 public:
  bool IsLock() const { return isLock; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool IsButtonTouched();
  bool IsScreenTouched();

  engine::Ref<TransitionSceneService> transitionSceneService;
  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<engine::RectTransform> buttonPanel;
  engine::Ref<engine::RectTransform> currentObject;
  engine::SpriteRef pressedImage;
  engine::SpriteRef lockImage;
  engine::SpriteRef notPressedImage;
  engine::Ref<engine::Image> currentImage;
  engine::Vec2 initOffsetMax, initOffsetMin;
  bool touchReleased = true;
  bool isButtonTouched = false;
  int32_t level = 1;
  bool isLock = false;
};
