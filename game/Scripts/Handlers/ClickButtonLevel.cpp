#include "Handlers/ClickButtonLevel.hpp"

#include <string>

#include "Helpers/TouchHitTest.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Services/TransitionSceneService.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/UI/Button.hpp"
#include "engine/UI/Image.hpp"
#include "engine/UI/RectTransform.hpp"

WARPLING_REGISTER(ButtonClickLevel) {
  d.Inject("transitionSceneService", &ButtonClickLevel::transitionSceneService);
  d.Inject("eventDispatcherService", &ButtonClickLevel::eventDispatcherService);
  d.Field("buttonPanel", &ButtonClickLevel::buttonPanel);
  d.Field("pressedImage", &ButtonClickLevel::pressedImage);
  d.Field("lockImage", &ButtonClickLevel::lockImage);
  d.Field("level", &ButtonClickLevel::level);
}

void ButtonClickLevel::OnStart() {
  engine::SceneObject& self = GetSceneObject();
  currentImage = self.GetComponent<engine::Image>();
  if (currentImage) notPressedImage = currentImage->GetSprite();
  currentObject = self.GetComponent<engine::RectTransform>();
  if (buttonPanel) {
    initOffsetMax = buttonPanel->GetOffsetMax();
    initOffsetMin = buttonPanel->GetOffsetMin();
  }
  if (GetSettings().GetInt("levelProgression", 0) < level && level > 1) {
    if (currentImage) currentImage->SetSprite(lockImage);
    isLock = true;
  }
  if (auto* button = self.GetComponent<engine::Button>()) button->SetInteractable(!isLock);
}

bool ButtonClickLevel::IsButtonTouched() {
  return TouchHitTest::IsObjectTouched(GetEngine(), GetSceneObject().GetName());
}

bool ButtonClickLevel::IsScreenTouched() { return TouchHitTest::IsScreenTouched(GetEngine()); }

void ButtonClickLevel::OnUpdate() {
  if (isLock) return;
  if (IsButtonTouched() && touchReleased) {
    isButtonTouched = true;
    if (buttonPanel && currentObject) {
      const float down = -2 * 0.03125f * currentObject->Height();
      buttonPanel->SetOffsetMax({buttonPanel->GetOffsetMax().x, down});
      buttonPanel->SetOffsetMin({buttonPanel->GetOffsetMin().x, down});
    }
    if (currentImage) currentImage->SetSprite(pressedImage);
    return;
  }
  touchReleased = !IsScreenTouched();
  if (isButtonTouched && touchReleased) {
    isButtonTouched = false;
    transitionSceneService->SwitchToScene("Level" + std::to_string(level));
    return;
  }
  isButtonTouched = false;
  if (currentImage) currentImage->SetSprite(notPressedImage);
  if (buttonPanel) {
    buttonPanel->SetOffsetMax(initOffsetMax);
    buttonPanel->SetOffsetMin(initOffsetMin);
  }
}
