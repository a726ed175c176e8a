#pragma once
#include "EventSystem/IEvent.hpp"
#include "engine/Core/Handle.hpp"
#include "engine/Core/SceneObject.hpp"

// A button came up (the button's object).
class InterruptorDisableEvent : public IEvent {
 public:
  explicit InterruptorDisableEvent(engine::SceneObject* sceneObject) : sceneObject(sceneObject) {}
  // Empty once the object is gone.
  engine::SceneObject* GetSceneObject() const { return sceneObject.Get(); }

 private:
  engine::Ref<engine::SceneObject> sceneObject;
};
