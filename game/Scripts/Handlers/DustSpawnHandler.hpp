#pragma once
#include "engine/Core/ComponentDescription.hpp"

// Marks the point at the character's feet where dust is spawned.
class DustSpawnHandler : public engine::Component {
  WARPLING_COMPONENT(DustSpawnHandler)
 public:
  engine::SceneObject* GetDustSpawner() const { return dustSpawner.Get(); }

 private:
  engine::Ref<engine::SceneObject> dustSpawner;
};
