/*
 * Runs a routine that flips the label, waits, and checks the flag again; OnDisable clears the flag
 * to end it.
 */
#include "Helpers/TextBlink.hpp"

#include "engine/UI/TextLabel.hpp"

WARPLING_REGISTER(TextBlink) {
  d.Field("textComponent", &TextBlink::textComponent);
  d.Field("blinkInterval", &TextBlink::blinkInterval);
  d.Field("isBlinking", &TextBlink::isBlinking);
}

void TextBlink::OnStart() {
  // A label set in the scene data wins over the object's own.
  if (!textComponent) textComponent = GetSceneObject().GetComponent<engine::TextLabel>();
  if (textComponent) StartRoutine(Blink());
}

void TextBlink::OnDisable() { isBlinking = false; }

engine::Routine TextBlink::Blink() {
  isBlinking = true;
  while (isBlinking && textComponent) {
    textComponent->SetEnabled(!textComponent->IsEnabled());
    co_await engine::WaitSeconds(blinkInterval);
  }
}
