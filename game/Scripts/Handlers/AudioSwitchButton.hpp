#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine {
class Button;
class Image;
}  // namespace engine
class EventDispatcherService;

// A sound switch's button. The stored switch is the truth; the button only
// shows it. The designer's look is the on look.
class AudioSwitchButton : public CustomBehaviour {
 protected:
  void OnStart() override;
  virtual bool IsOn() const = 0;
  void ShowLook(bool enabled);

  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::SpriteRef notPressedButton;
  engine::SpriteRef pressedButton;
  engine::SpriteRef notPressedButtonDisable;
  engine::SpriteRef pressedButtonDisable;

 private:
  engine::Ref<engine::Image> buttonImage;
  engine::Ref<engine::Button> buttonComponent;
};
