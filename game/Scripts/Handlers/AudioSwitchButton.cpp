/*
 * Swaps a sound button's idle and pressed pictures to match IsOn; OnStart applies only the off
 * look, because the on look is already in place.
 */
#include "Handlers/AudioSwitchButton.hpp"

#include "engine/UI/Button.hpp"
#include "engine/UI/Image.hpp"

void AudioSwitchButton::OnStart() {
  buttonImage = GetSceneObject().GetComponent<engine::Image>();
  buttonComponent = GetSceneObject().GetComponent<engine::Button>();
  if (!IsOn()) ShowLook(false);
}

void AudioSwitchButton::ShowLook(bool enabled) {
  if (buttonImage) buttonImage->SetSprite(enabled ? notPressedButton : notPressedButtonDisable);
  if (buttonComponent) {
    // The set is changed as a local copy and written back whole, so its other pictures stay.
    engine::ButtonSprites sprites = buttonComponent->GetSprites();
    sprites.pressed = enabled ? pressedButton : pressedButtonDisable;
    buttonComponent->SetSprites(sprites);
  }
}
