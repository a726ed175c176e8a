/*
 * Flips the stored music setting and announces the new value. The button keeps no copy of its own:
 * IsOn and ToggleMusic both read the setting through AudioHelper.
 */
#include "Handlers/MusicButtonUIHandler.hpp"

#include "Audios/AudioHelper.hpp"
#include "EventSystem/Event/Audios/UpdateMusicStateEvent.hpp"
#include "EventSystem/Event/UI/ButtonPressedUIEvent.hpp"
#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(MusicButtonUIHandler) {
  d.Inject("eventDispatcherService", &MusicButtonUIHandler::eventDispatcherService);
  d.Field("notPressedButton", &MusicButtonUIHandler::notPressedButton);
  d.Field("pressedButton", &MusicButtonUIHandler::pressedButton);
  d.Field("notPressedButtonDisable", &MusicButtonUIHandler::notPressedButtonDisable);
  d.Field("pressedButtonDisable", &MusicButtonUIHandler::pressedButtonDisable);
  d.Operation("ToggleMusic", &MusicButtonUIHandler::ToggleMusic);
}

bool MusicButtonUIHandler::IsOn() const { return AudioHelper::IsMusicEnable(GetSettings()); }

void MusicButtonUIHandler::ToggleMusic() {
  const bool musicEnable = !AudioHelper::IsMusicEnable(GetSettings());
  AudioHelper::SetMusicEnable(GetSettings(), musicEnable);
  eventDispatcherService->DispatchEvent(ButtonPressedUIEvent(&GetSceneObject()));
  // Read back from the settings instead of using musicEnable, so the picture shows what was really
  // stored.
  ShowLook(AudioHelper::IsMusicEnable(GetSettings()));
  // Sent after the setting is stored, so a listener may read either the event or the settings.
  eventDispatcherService->DispatchEvent(UpdateMusicStateEvent(musicEnable));
}
