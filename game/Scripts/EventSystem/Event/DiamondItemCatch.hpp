#pragma once
#include "EventSystem/IEvent.hpp"
#include "engine/Core/Handle.hpp"
#include "engine/Core/SceneObject.hpp"

// The player took a diamond (the diamond's object).
class DiamondItemCatch : public IEvent {
 public:
  explicit DiamondItemCatch(engine::SceneObject* sceneObject) : sceneObject(sceneObject) {}
  // Empty once the object is gone.
  engine::SceneObject* GetSceneObject() const { return sceneObject.Get(); }

 private:
  engine::Ref<engine::SceneObject> sceneObject;
};
