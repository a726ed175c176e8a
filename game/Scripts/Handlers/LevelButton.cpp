#include "Handlers/LevelButton.hpp"

#include <stdexcept>
#include <string>

#include "EventSystem/Event/UI/ButtonPressedUIEvent.hpp"
#include "Helpers/LevelProgress.hpp"
#include "Services/SfxService.hpp"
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
  d.Inject("sfxService", &LevelButton::sfxService);
  d.Field("position", &LevelButton::position);
  d.Field("buttonPanel", &LevelButton::buttonPanel);
  d.Field("pressedImage", &LevelButton::pressedImage);
  d.Field("lockImage", &LevelButton::lockImage);
  d.Field("collectibleObject", &LevelButton::collectibleObject);
  d.Field("finishedObject", &LevelButton::finishedObject);
  d.Field("collectibleMissingObject", &LevelButton::collectibleMissingObject);
  d.Operation("UpdateLevel", &LevelButton::UpdateLevel);
}

void LevelButton::UpdateLevel(int32_t newLevel) {
  level = newLevel;
  ReloadButtonBehavior();
}

void LevelButton::ReloadButtonBehavior() {
  if (auto* label = GetSceneObject().GetComponentInChildren<engine::TextLabel>(true))
    label->SetText(std::to_string(level));
  const bool found = HasCollectible();
  if (collectibleObject) collectibleObject->SetActive(found);
  const int levelProgression = LevelProgress::ForLevelSelect(GetSettings());
  // The next level unlocked, or the relic saved (which only the exit does): finished.
  const bool finished = levelProgression > level || found;
  if (finishedObject) finishedObject->SetActive(finished);
  if (collectibleMissingObject) collectibleMissingObject->SetActive(finished && !found);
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

void LevelButton::OnPressCompleted() { eventDispatcherService->DispatchEvent(ButtonPressedUIEvent(&GetSceneObject())); }
