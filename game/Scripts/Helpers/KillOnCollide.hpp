#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "Helpers/OverlapTracker.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;
class PlayerService;
class ShieldEnd;

// A deadly object: the character entering its trigger dies unless immune;
// still being inside when a shield ends kills it then.
class KillOnCollide : public CustomBehaviour {
  WARPLING_COMPONENT(KillOnCollide)
 public:
  bool IsPlayerColliding() const { return isPlayerCollide; }

  void OnStart() override;
  void OnTriggerEnter(const engine::TriggerContact& contact) override;
  void OnTriggerExit(const engine::TriggerContact& contact) override;

 private:
  void OnShieldEnd(const ShieldEnd& e);

  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<PlayerService> playerService;
  bool isPlayerCollide = false;
  // Body and hazard box are one touch, or a single touch would kill twice.
  OverlapTracker inside_;
};
