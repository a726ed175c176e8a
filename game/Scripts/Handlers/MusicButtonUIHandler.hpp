#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine {
class Button;
class Image;
}  // namespace engine
class EventDispatcherService;

// The music switch's button. The stored switch is the truth; the button
// only shows it. The designer's look is the on look.
class MusicButtonUIHandler : public CustomBehaviour {
  WARPLING_COMPONENT(MusicButtonUIHandler)
 public:
  void ToggleMusic();

 protected:
  void OnStart() override;

 private:
  void ShowLook(bool enabled);

  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::SpriteRef notPressedButton;
  engine::SpriteRef pressedButton;
  engine::SpriteRef notPressedButtonDisable;
  engine::SpriteRef pressedButtonDisable;
  engine::Ref<engine::Image> buttonImage;
  engine::Ref<engine::Button> buttonComponent;
};
