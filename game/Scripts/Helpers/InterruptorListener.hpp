/*
 * Base for components driven by one button: OnStart subscribes, and matching events arrive in
 * OnInterruptorChanged.
 */
#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/Handle.hpp"
#include "engine/Core/SceneObject.hpp"

class EventDispatcherService;
class InterruptorEnableEvent;
class InterruptorDisableEvent;

// Hears the presses and releases of one button, interruptorToInteract, and no other.
class InterruptorListener : public CustomBehaviour {
 public:
  // An override must call this one, or nothing is subscribed.
  void OnStart() override;

 protected:
  virtual void OnInterruptorChanged(bool pressed) = 0;

  // OnStart uses it unchecked, so it must be filled by then.
  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<engine::SceneObject> interruptorToInteract;

 private:
  void OnInterruptorEnable(const InterruptorEnableEvent& e);
  void OnInterruptorDisable(const InterruptorDisableEvent& e);
  bool IsMine(const engine::SceneObject* button) const;
};
