/*
 * Flips the stored sound-effect setting and shows the result on the button. The setting is read
 * through AudioHelper each time, so the button holds no copy. The one event sent is the button
 * press; it carries the button's object, not the new value.
 */
#include "Handlers/SfxButtonUIHandler.hpp"

#include "Audios/AudioHelper.hpp"
#include "EventSystem/Event/UI/ButtonPressedUIEvent.hpp"
#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(SfxButtonUIHandler) {
  d.Inject("eventDispatcherService", &SfxButtonUIHandler::eventDispatcherService);
  d.Field("notPressedButton", &SfxButtonUIHandler::notPressedButton);
  d.Field("pressedButton", &SfxButtonUIHandler::pressedButton);
  d.Field("notPressedButtonDisable", &SfxButtonUIHandler::notPressedButtonDisable);
  d.Field("pressedButtonDisable", &SfxButtonUIHandler::pressedButtonDisable);
  d.Operation("ToggleSfx", &SfxButtonUIHandler::ToggleSfx);
}

bool SfxButtonUIHandler::IsOn() const { return AudioHelper::IsSfxEnable(GetSettings()); }

void SfxButtonUIHandler::ToggleSfx() {
  AudioHelper::SetSfxEnable(GetSettings(), !AudioHelper::IsSfxEnable(GetSettings()));
  // Asked for after the new value is stored: switching sound on is heard,
  // switching it off is not.
  eventDispatcherService->DispatchEvent(ButtonPressedUIEvent(&GetSceneObject()));
  // Read again from the settings, so the picture matches what was stored.
  ShowLook(AudioHelper::IsSfxEnable(GetSettings()));
}
