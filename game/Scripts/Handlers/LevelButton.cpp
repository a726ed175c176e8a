#include "Handlers/LevelButton.hpp"

#include <stdexcept>
#include <string>

#include "EventSystem/Event/UI/ButtonPressedUIEvent.hpp"
#include "Helpers/TouchHitTest.hpp"
#include "Services/DataService.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Services/TransitionSceneService.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/UI/Button.hpp"
#include "engine/UI/Image.hpp"
#include "engine/UI/RectTransform.hpp"
#include "engine/UI/TextLabel.hpp"

WARPLING_REGISTER(LevelButton) {
  d.ExecutionOrder(-1);
  d.Inject("transitionSceneService", &LevelButton::transitionSceneService);
  d.Inject("dataService", &LevelButton::dataService);
  d.Inject("eventDispatcherService", &LevelButton::eventDispatcherService);
  d.Field("position", &LevelButton::position);
  d.Field("buttonPanel", &LevelButton::buttonPanel);
  d.Field("pressedImage", &LevelButton::pressedImage);
  d.Field("lockImage", &LevelButton::lockImage);
  d.Field("collectibleObject", &LevelButton::collectibleObject);
  d.Operation("UpdateLevel", &LevelButton::UpdateLevel);
}

void LevelButton::OnStart() {
  engine::SceneObject& self = GetSceneObject();
  currentImage = self.GetComponent<engine::Image>();
  if (currentImage) notPressedImage = currentImage->GetSprite();
  currentObject = self.GetComponent<engine::RectTransform>();
  if (buttonPanel) {
    initOffsetMax = buttonPanel->GetOffsetMax();
    initOffsetMin = buttonPanel->GetOffsetMin();
  }
}

void LevelButton::UpdateLevel(int32_t newLevel) {
  level = newLevel;
  ReloadButtonBehavior();
}

void LevelButton::ReloadButtonBehavior() {
  if (auto* label = GetSceneObject().GetComponentInChildren<engine::TextLabel>(true))
    label->SetText(std::to_string(level));
  if (collectibleObject) collectibleObject->SetActive(HasCollectible());
  const int levelProgression = GetSettings().GetInt("levelProgression", 0);
  isLock = levelProgression < level && level > 1;
  if (currentImage) currentImage->SetSprite(isLock ? lockImage : notPressedImage);
  // The touch test above is the button's own; an interface button beside it
  // only tells the lock to whoever reads the interface.
  if (auto* button = GetSceneObject().GetComponent<engine::Button>()) button->SetInteractable(!isLock);
}

bool LevelButton::HasCollectible() {
  // A record that does not list this level has not recorded its collectible;
  // the lookup's error must not keep the lock below from being applied.
  try {
    return dataService->HasCollectibleByLevel(level);
  } catch (const std::out_of_range&) {
    return false;
  }
}

bool LevelButton::IsButtonTouched() { return TouchHitTest::IsObjectTouched(GetEngine(), GetSceneObject().GetName()); }

bool LevelButton::IsScreenTouched() { return TouchHitTest::IsScreenTouched(GetEngine()); }

void LevelButton::ShowPressed() {
  if (buttonPanel && currentObject) {
    // One sixteenth of the button's height, downwards.
    const float down = -2 * 0.03125f * currentObject->Height();
    buttonPanel->SetOffsetMax({buttonPanel->GetOffsetMax().x, down});
    buttonPanel->SetOffsetMin({buttonPanel->GetOffsetMin().x, down});
  }
  if (currentImage) currentImage->SetSprite(pressedImage);
}

void LevelButton::ShowNotPressed() {
  if (currentImage) currentImage->SetSprite(notPressedImage);
  if (buttonPanel) {
    buttonPanel->SetOffsetMax(initOffsetMax);
    buttonPanel->SetOffsetMin(initOffsetMin);
  }
}

void LevelButton::OnUpdate() {
  if (isLock) return;
  if (IsButtonTouched() && touchReleased) {
    isButtonTouched = true;
    ShowPressed();
    return;
  }
  touchReleased = !IsScreenTouched();
  if (isButtonTouched && touchReleased) {
    // Every finger is up: the press is complete. The pressed look stays.
    eventDispatcherService->DispatchEvent(ButtonPressedUIEvent(&GetSceneObject()));
    isButtonTouched = false;
    transitionSceneService->SwitchToScene("Level" + std::to_string(level));
    return;
  }
  isButtonTouched = false;
  ShowNotPressed();
}
