#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "Helpers/OverlapTracker.hpp"
#include "engine/Core/Handle.hpp"

class EventDispatcherService;

// A pressure button held down by the character or by objects tagged "Object":
// pressed by the first to arrive, released when the last leaves. Subclasses
// show the state; the hooks run where their looks and sounds always did.
class PressureButton : public CustomBehaviour {
 public:
  void OnTriggerEnter(const engine::TriggerContact& contact) override;
  void OnTriggerExit(const engine::TriggerContact& contact) override;
  int GetInteractionCount() const { return interactionCount; }

 protected:
  virtual void OnHolderEntered() {}  // every holder that arrives
  virtual void OnPressed() {}        // after the press is sent
  virtual void OnReleased() {}       // before the release is sent

  engine::Ref<EventDispatcherService> eventDispatcherService;

 private:
  int interactionCount = 0;
  OverlapTracker inside_;
};
