#include "Handlers/MusicButtonUIHandler.hpp"

#include "Audios/AudioHelper.hpp"
#include "EventSystem/Event/Audios/UpdateMusicStateEvent.hpp"
#include "EventSystem/Event/UI/ButtonPressedUIEvent.hpp"
#include "Services/EventDispatcherService.hpp"
#include "engine/UI/Button.hpp"
#include "engine/UI/Image.hpp"

WARPLING_REGISTER(MusicButtonUIHandler) {
  d.Inject("eventDispatcherService", &MusicButtonUIHandler::eventDispatcherService);
  d.Field("notPressedButton", &MusicButtonUIHandler::notPressedButton);
  d.Field("pressedButton", &MusicButtonUIHandler::pressedButton);
  d.Field("notPressedButtonDisable", &MusicButtonUIHandler::notPressedButtonDisable);
  d.Field("pressedButtonDisable", &MusicButtonUIHandler::pressedButtonDisable);
  d.Operation("ToggleMusic", &MusicButtonUIHandler::ToggleMusic);
}

void MusicButtonUIHandler::OnStart() {
  buttonImage = GetSceneObject().GetComponent<engine::Image>();
  buttonComponent = GetSceneObject().GetComponent<engine::Button>();
  if (!AudioHelper::IsMusicEnable()) ShowLook(false);
}

void MusicButtonUIHandler::ToggleMusic() {
  const bool musicEnable = !AudioHelper::IsMusicEnable();
  AudioHelper::SetMusicEnable(musicEnable);
  eventDispatcherService->DispatchEvent(ButtonPressedUIEvent(&GetSceneObject()));
  ShowLook(AudioHelper::IsMusicEnable());
  eventDispatcherService->DispatchEvent(UpdateMusicStateEvent(musicEnable));
}

void MusicButtonUIHandler::ShowLook(bool enabled) {
  if (buttonImage) buttonImage->SetSprite(enabled ? notPressedButton : notPressedButtonDisable);
  if (buttonComponent) {
    engine::ButtonSprites sprites = buttonComponent->GetSprites();
    sprites.pressed = enabled ? pressedButton : pressedButtonDisable;
    buttonComponent->SetSprites(sprites);
  }
}
