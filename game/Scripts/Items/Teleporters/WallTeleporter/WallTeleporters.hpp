#pragma once
#include "Helpers/OverlapTracker.hpp"
#include "engine/Core/ComponentDescription.hpp"

// One of a designer-placed pair: the character entering it comes out at the
// partner, keeping its horizontal offset and taking the partner's height.
class WallTeleporters : public engine::Component {
  WARPLING_COMPONENT(WallTeleporters)
 public:
  void OnTriggerEnter(const engine::TriggerContact& contact) override;
  void OnTriggerExit(const engine::TriggerContact& contact) override;

 private:
  engine::Ref<engine::SceneObject> otherWallTeleporter;
  OverlapTracker inside_;
};
