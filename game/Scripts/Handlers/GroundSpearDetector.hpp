#pragma once
#include "Helpers/OverlapTracker.hpp"
#include "engine/Core/ComponentDescription.hpp"

namespace engine {
class Animator;
}

// The trigger in front of a ground-spear trap: the character walking in
// raises the spear, once per visit. It kills nothing by itself.
class GroundSpearDetector : public engine::Component {
  WARPLING_COMPONENT(GroundSpearDetector)
 public:
  static inline const std::string ACTIVATE_SPEAR = "ActivateSpear";

  void OnTriggerEnter(const engine::TriggerContact& contact) override;
  void OnTriggerExit(const engine::TriggerContact& contact) override;

 private:
  OverlapTracker inside_;
  engine::Ref<engine::Animator> spearAnimator;
};
