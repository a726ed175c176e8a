#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EffectService;

// A tower's bullet: it ends with a small burst on ground; anything else leaves it flying.
class BulletHandler : public CustomBehaviour {
  WARPLING_COMPONENT(BulletHandler)
 public:
  void OnTriggerEnter(const engine::TriggerContact& contact) override;

 private:
  engine::Ref<EffectService> effectService;
  bool destroyed_ = false;
};
