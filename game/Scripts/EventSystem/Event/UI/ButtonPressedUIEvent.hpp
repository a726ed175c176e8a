#pragma once
#include "EventSystem/IEvent.hpp"
#include "engine/Core/Handle.hpp"
#include "engine/Core/SceneObject.hpp"

// An interface button was pressed (its object); answered with a click sound.
class ButtonPressedUIEvent : public IEvent {
 public:
  explicit ButtonPressedUIEvent(engine::SceneObject* buttonObject) : buttonObject(buttonObject) {}
  engine::SceneObject* GetButtonObject() const { return buttonObject.Get(); }

 private:
  engine::Ref<engine::SceneObject> buttonObject;
};
