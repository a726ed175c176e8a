/*
 * Declares a trigger-driven component whose readiness flag starts true, so it counts as usable
 * before any reload has run; other classes can read that flag but not set it.
 */
#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "Helpers/OverlapTracker.hpp"
#include "engine/Core/ComponentDescription.hpp"

namespace engine {
// Forward declared, as the members below name these classes only inside Ref.
class Animator;
}
class PlayerService;
class SfxService;

// Throws the character upwards, then reloads for half a second.
class Trampoline : public CustomBehaviour {
  WARPLING_COMPONENT(Trampoline)
 public:
  void OnStart() override;
  void OnTriggerEnter(const engine::TriggerContact& contact) override;
  void OnTriggerExit(const engine::TriggerContact& contact) override;
  bool CanUseTrampoline() const { return canUseTrampoline; }

 private:
  engine::Routine ReloadTrampolineJump();

  engine::Ref<PlayerService> playerService;
  engine::Ref<SfxService> sfxService;
  float trampolineForce = 900;
  bool canUseTrampoline = true;
  engine::Ref<engine::Animator> trampolineAnimator;
  OverlapTracker inside_;
};
