#include "Handlers/SfxButtonUIHandler.hpp"

#include "Audios/AudioHelper.hpp"
#include "EventSystem/Event/UI/ButtonPressedUIEvent.hpp"
#include "Services/EventDispatcherService.hpp"
#include "engine/UI/Button.hpp"
#include "engine/UI/Image.hpp"

WARPLING_REGISTER(SfxButtonUIHandler) {
  d.Inject("eventDispatcherService", &SfxButtonUIHandler::eventDispatcherService);
  d.Field("notPressedButton", &SfxButtonUIHandler::notPressedButton);
  d.Field("pressedButton", &SfxButtonUIHandler::pressedButton);
  d.Field("notPressedButtonDisable", &SfxButtonUIHandler::notPressedButtonDisable);
  d.Field("pressedButtonDisable", &SfxButtonUIHandler::pressedButtonDisable);
  d.Operation("ToggleSfx", &SfxButtonUIHandler::ToggleSfx);
}

void SfxButtonUIHandler::OnStart() {
  buttonImage = GetSceneObject().GetComponent<engine::Image>();
  buttonComponent = GetSceneObject().GetComponent<engine::Button>();
  if (!AudioHelper::IsSfxEnable()) ShowLook(false);
}

void SfxButtonUIHandler::ToggleSfx() {
  AudioHelper::SetSfxEnable(!AudioHelper::IsSfxEnable());
  // Asked for after the new value is stored: switching sound on is heard,
  // switching it off is not.
  eventDispatcherService->DispatchEvent(ButtonPressedUIEvent(&GetSceneObject()));
  ShowLook(AudioHelper::IsSfxEnable());
}

void SfxButtonUIHandler::ShowLook(bool enabled) {
  if (buttonImage) buttonImage->SetSprite(enabled ? notPressedButton : notPressedButtonDisable);
  if (buttonComponent) {
    engine::ButtonSprites sprites = buttonComponent->GetSprites();
    sprites.pressed = enabled ? pressedButton : pressedButtonDisable;
    buttonComponent->SetSprites(sprites);
  }
}
