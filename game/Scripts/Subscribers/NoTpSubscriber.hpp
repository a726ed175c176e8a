#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;
class EnterTpZoneEvent;
class LeaveTpZoneEvent;

// Turns the teleporter system's creation switch off inside a zone and on when
// leaving one. A plain flag, not a count: overlapping zones share it.
class NoTpSubscriber : public CustomBehaviour {
  WARPLING_COMPONENT(NoTpSubscriber)
 public:
  void OnStart() override;

 private:
  void OnEnterTpZone(const EnterTpZoneEvent&);
  void OnLeaveTpZone(const LeaveTpZoneEvent&);

  engine::Ref<EventDispatcherService> eventDispatcherService;
};
