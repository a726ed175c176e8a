#pragma once
#include <vector>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;
class InterruptorEnableEvent;
class InterruptorDisableEvent;

// Toggles its platforms on every press and every release: they ride out while
// the button is held and back when it is let go.
class PlatformButtonManager : public CustomBehaviour {
  WARPLING_COMPONENT(PlatformButtonManager)
 public:
  void OnStart() override;

 private:
  void OnInterruptorEnable(const InterruptorEnableEvent& e);
  void OnInterruptorDisable(const InterruptorDisableEvent& e);
  void ToggleAll();

  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<engine::SceneObject> interruptorToInteract;
  std::vector<engine::Ref<engine::SceneObject>> platformToActive;
};
