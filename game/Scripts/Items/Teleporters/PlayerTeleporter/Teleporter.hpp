#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "Helpers/OverlapTracker.hpp"
#include "engine/Core/ComponentDescription.hpp"

class SfxService;
class EffectService;

// A placed teleporter: once armed, it carries the character or a bullet that
// enters it to its partner and disarms the pair for 0.2 s.
class Teleporter : public CustomBehaviour {
  WARPLING_COMPONENT(Teleporter)
 public:
  void OnStart() override;
  void OnTriggerEnter(const engine::TriggerContact& contact) override;
  void OnTriggerExit(const engine::TriggerContact& contact) override;

  engine::Routine EnableTeleporter();
  void DisableTeleporter();
  bool IsActived() const { return isActived; }

 private:
  engine::Ref<SfxService> sfxService;
  engine::Ref<EffectService> effectService;
  bool isActived = false;
  OverlapTracker inside_;
};
