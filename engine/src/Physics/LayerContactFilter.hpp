#pragma once
// Engine-private: the project's layer collision matrix as a Box2D filter
// (Box2D's own category bits hold only 16 layers; the project allows 32).
#include <box2d/box2d.h>

#include <array>
#include <cstdint>

#include "engine/Core/Assets.hpp"

namespace engine {

class LayerContactFilter : public b2ContactFilter {
 public:
  explicit LayerContactFilter(const ProjectSettings& project);
  bool LayersCollide(int a, int b) const;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  std::array<uint32_t, 32> matrix_{};
};

}  // namespace engine
