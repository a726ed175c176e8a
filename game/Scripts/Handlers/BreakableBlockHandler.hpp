#pragma once
#include <vector>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine {
class SpriteRenderer;
}
class EffectService;

// Consumes every bullet that touches it and shatters at the hit that equals
// the number of its pictures.
class BreakableBlockHandler : public CustomBehaviour {
  WARPLING_COMPONENT(BreakableBlockHandler)
 public:
  void OnStart() override;
  void OnTriggerEnter(const engine::TriggerContact& contact) override;
  int GetBreakCounter() const { return breakCounter; }

 private:
  void Break();

  engine::Ref<EffectService> effectService;
  engine::Ref<engine::SpriteRenderer> spriteDisplay;
  int breakCounter = 0;
  std::vector<engine::SpriteRef> sprites;
  bool broken_ = false;
};
