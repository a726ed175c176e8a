#pragma once
#include "EventSystem/IEvent.hpp"
#include "engine/Core/Handle.hpp"
#include "engine/Core/SceneObject.hpp"

// A button went down (the button's object).
class InterruptorEnableEvent : public IEvent {
 public:
  explicit InterruptorEnableEvent(engine::SceneObject* sceneObject) : sceneObject(sceneObject) {}
  // Empty once the object is gone.
  engine::SceneObject* GetSceneObject() const { return sceneObject.Get(); }

 private:
  engine::Ref<engine::SceneObject> sceneObject;
};
