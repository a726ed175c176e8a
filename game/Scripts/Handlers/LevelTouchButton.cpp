/*
 * Turns raw touches into a single press that opens a level. OnStart stores the button's sprite and
 * the panel's offsets; OnUpdate then switches between the pressed and the resting look, and asks
 * for the scene once no finger is left on the screen. OnSubmit takes the same last steps at once
 * and leaves the touch flags alone.
 */
#include "Handlers/LevelTouchButton.hpp"

#include <string>

#include "Helpers/TouchHitTest.hpp"
#include "Services/TransitionSceneService.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/UI/Image.hpp"
#include "engine/UI/RectTransform.hpp"

void LevelTouchButton::OnStart() {
  engine::SceneObject& self = GetSceneObject();
  currentImage = self.GetComponent<engine::Image>();
  if (currentImage) notPressedImage = currentImage->GetSprite();
  currentObject = self.GetComponent<engine::RectTransform>();
  if (buttonPanel) {
    initOffsetMax = buttonPanel->GetOffsetMax();
    initOffsetMin = buttonPanel->GetOffsetMin();
  }
}

bool LevelTouchButton::IsButtonTouched() {
  return TouchHitTest::IsObjectTouched(GetEngine(), GetSceneObject().GetName());
}

bool LevelTouchButton::IsScreenTouched() { return TouchHitTest::IsScreenTouched(GetEngine()); }

void LevelTouchButton::ShowPressed() {
  if (buttonPanel && currentObject) {
    // One sixteenth of the button's height, downwards.
    const float down = -2 * 0.03125f * currentObject->Height();
    // Both vertical offsets get the same absolute value: a button 160 high puts them at -10.
    // Repeated calls while the finger stays down therefore do not add up.
    buttonPanel->SetOffsetMax({buttonPanel->GetOffsetMax().x, down});
    buttonPanel->SetOffsetMin({buttonPanel->GetOffsetMin().x, down});
  }
  if (currentImage) currentImage->SetSprite(pressedImage);
}

void LevelTouchButton::ShowNotPressed() {
  if (currentImage) currentImage->SetSprite(notPressedImage);
  if (buttonPanel) {
    buttonPanel->SetOffsetMax(initOffsetMax);
    buttonPanel->SetOffsetMin(initOffsetMin);
  }
}

bool LevelTouchButton::OnSubmit() {
  // A locked level refuses; its interface button is not interactable, so
  // the focus skips it anyway.
  if (isLock) return true;
  OnPressCompleted();
  transitionSceneService->SwitchToScene("Level" + std::to_string(level));
  return true;
}

void LevelTouchButton::OnUpdate() {
  if (isLock) return;
  // touchReleased is not updated while the button is held, so it stays true for the whole press. A
  // finger that came down elsewhere has already made it false, so sliding onto the button starts
  // nothing.
  if (IsButtonTouched() && touchReleased) {
    isButtonTouched = true;
    ShowPressed();
    return;
  }
  touchReleased = !IsScreenTouched();
  if (isButtonTouched && touchReleased) {
    // Every finger is up: the press is complete. The pressed look stays.
    OnPressCompleted();
    isButtonTouched = false;
    transitionSceneService->SwitchToScene("Level" + std::to_string(level));
    return;
  }
  // A finger that slid off while still down also ends here: the press is dropped and no level
  // opens.
  isButtonTouched = false;
  ShowNotPressed();
}
