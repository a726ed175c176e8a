#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "Helpers/OverlapTracker.hpp"
#include "engine/Core/ComponentDescription.hpp"

class SfxService;
class EffectService;

// A placed teleporter: once armed, it carries the character or a bullet that
// enters it to its partner and disarms the pair for 0.2 s. A character it did
// not carry on entering (placed underfoot, or just arrived) is carried once it
// has moved AWAY from the centre and comes back within BACK of it, so turning
// back onto it in a narrow well works without leaving it whole.
class Teleporter : public CustomBehaviour {
  WARPLING_COMPONENT(Teleporter)
 public:
  static constexpr float AWAY = 0.55f, BACK = 0.45f;

  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter(const engine::TriggerContact& contact) override;
  void OnTriggerExit(const engine::TriggerContact& contact) override;

  engine::Routine EnableTeleporter();
  void DisableTeleporter();
  bool IsActived() const { return isActived; }

 private:
  void Carry(engine::SceneObject& entering);

  engine::Ref<SfxService> sfxService;
  engine::Ref<EffectService> effectService;
  bool isActived = false;
  OverlapTracker inside_;
  // The character inside that was not carried, and whether it has moved away since.
  engine::Ref<engine::SceneObject> waiting_;
  bool movedAway_ = false;
};
