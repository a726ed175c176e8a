/*
 * Runs a level button's press from first touch to scene change, with a separate path for locked
 * levels. OnUpdate polls touches and moves between pressed, cancelled and completed through
 * touchReleased and isButtonTouched, while OnSubmit skips that and completes at once. Either way
 * OnPressCompleted runs before the scene switch is requested. OnStart must come first, since it
 * captures the look that ShowNotPressed restores.
 */
#include "Handlers/LevelTouchButton.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "Helpers/TouchHitTest.hpp"
#include "Services/SfxService.hpp"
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
    // Sets an absolute offset rather than adding to it, so repeating this every frame of a hold
    // does not creep; a button 64 high gives -4.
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
  if (isLock) {
    Refuse();
    return true;
  }
  OnPressCompleted();
  transitionSceneService->SwitchToScene("Level" + std::to_string(level));
  return true;
}

namespace {
constexpr float SHAKE_TIME = 0.3f, SHAKE_AMPLITUDE = 0.06f;  // seconds; of the button's width
constexpr float SHAKE_RATE = 50;                             // radians a second
}  // namespace

void LevelTouchButton::Refuse() {
  if (sfxService) sfxService->PlayRefusedAudio();
  // Taken only when no shake is running; a second refusal in mid-shake would otherwise record a
  // displaced position as the resting one.
  if (shakeLeft_ <= 0) restPosition_ = GetSceneObject().GetLocalPosition();
  shakeLeft_ = SHAKE_TIME;
}

void LevelTouchButton::Shake() {
  if (shakeLeft_ <= 0) return;
  shakeLeft_ = std::max(0.0f, shakeLeft_ - GetTime().UnscaledDeltaTime());
  const float width = currentObject ? currentObject->Width() : 100;
  // The added quarter turn starts the swing at full reach, and the reach shrinks with the time
  // left: at width 100 it is 6 at first and 3 halfway. The last step is exactly 0, which puts the
  // button back at rest.
  const float dx = shakeLeft_ <= 0 ? 0
                                   : SHAKE_AMPLITUDE * width * (shakeLeft_ / SHAKE_TIME) *
                                         std::sin((SHAKE_TIME - shakeLeft_) * SHAKE_RATE + 1.5708f);
  GetSceneObject().SetLocalPosition({restPosition_.x + dx, restPosition_.y, restPosition_.z});
}

void LevelTouchButton::OnUpdate() {
  Shake();
  if (isLock) {
    const bool touched = IsButtonTouched();
    // Refuses once per touch, on the frame it arrives, not on every frame it is held.
    if (touched && !lockedTouched_) Refuse();
    lockedTouched_ = touched;
    return;
  }
  if (IsButtonTouched() && touchReleased) {
    isButtonTouched = true;
    ShowPressed();
    return;
  }
  // Reached only when the button is not being pressed. A finger that landed elsewhere makes this
  // false, so sliding onto the button does nothing until the screen is clear; sliding off a held
  // button cancels the press below.
  touchReleased = !IsScreenTouched();
  if (isButtonTouched && touchReleased) {
    // Every finger is up: the press is complete. The pressed look stays.
    OnPressCompleted();
    isButtonTouched = false;
    transitionSceneService->SwitchToScene("Level" + std::to_string(level));
    return;
  }
  isButtonTouched = false;
  ShowNotPressed();
}
