/*
 * Locks a level button at start when the stored progress has not reached its level. The result
 * goes into isLock, which then decides whether the button component accepts presses.
 */
#include "Handlers/ClickButtonLevel.hpp"

#include "Helpers/LevelProgress.hpp"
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
  LevelTouchButton::OnStart();
  // With progress 3, level 3 is open and level 4 locked; level 1 stays open whatever the progress.
  if (LevelProgress::ForLevelSelect(GetSettings()) < level && level > 1) {
    if (currentImage) currentImage->SetSprite(lockImage);
    isLock = true;
  }
  if (auto* button = GetSceneObject().GetComponent<engine::Button>()) button->SetInteractable(!isLock);
}
