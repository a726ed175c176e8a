#pragma once
#include <vector>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;
class InterruptorEnableEvent;
class InterruptorDisableEvent;

// Keeps its doors open exactly while its button is held.
class DoorsButtonManager : public CustomBehaviour {
  WARPLING_COMPONENT(DoorsButtonManager)
 public:
  void OnStart() override;

 private:
  void OnInterruptorEnable(const InterruptorEnableEvent& e);
  void OnInterruptorDisable(const InterruptorDisableEvent& e);

  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<engine::SceneObject> interruptorToInteract;
  std::vector<engine::Ref<engine::SceneObject>> doorsToActive;
};
