/*
 * Adds a picture and sounds to a pressure button by filling in the callbacks of PressureButton.
 */
#include "Handlers/SimpleButtonInterruptor.hpp"

#include "Services/EventDispatcherService.hpp"
#include "Services/SfxService.hpp"
#include "engine/Render/SpriteRenderer.hpp"

WARPLING_REGISTER(SimpleButtonInterruptor) {
  d.Inject("eventDispatcherService", &SimpleButtonInterruptor::eventDispatcherService)
      .Inject("sfxService", &SimpleButtonInterruptor::sfxService)
      .Field("disableButton", &SimpleButtonInterruptor::disableButton)
      .Field("enableButton", &SimpleButtonInterruptor::enableButton)
      .Field("spriteDisplay", &SimpleButtonInterruptor::spriteDisplay);
}

// Changes only the picture; the press sound belongs to OnPressed, so the two need not come
// together.
void SimpleButtonInterruptor::OnHolderEntered() {
  if (spriteDisplay) spriteDisplay->SetSprite(enableButton);
}

void SimpleButtonInterruptor::OnPressed() { sfxService->PlayButtonPressedAudio(0.3f); }

void SimpleButtonInterruptor::OnReleased() {
  // Undoes the picture set in OnHolderEntered. The display is optional, and the sound plays
  // without it.
  if (spriteDisplay) spriteDisplay->SetSprite(disableButton);
  sfxService->PlayButtonReleasedAudio(0.3f);
}
