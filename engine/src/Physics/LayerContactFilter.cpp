/*
 * Turns the ignored layer pairs into one 32-bit row per layer, then answers Box2D from the layers
 * in the two fixtures' records.
 */
#include "LayerContactFilter.hpp"

#include "Box2dPhysics.hpp"

namespace engine {

LayerContactFilter::LayerContactFilter(const ProjectSettings& project) {
  matrix_.fill(~0u);
  for (auto& [a, b] : project.ignoredLayerPairs) {
    const int ia = project.LayerIndex(a), ib = project.LayerIndex(b);
    if (ia < 0 || ib < 0) continue;
    // Both rows change, so fixture order cannot matter: ignoring 3 and 5 clears bit 5 of row 3 and
    // bit 3 of row 5.
    matrix_[ia] &= ~(1u << ib);
    matrix_[ib] &= ~(1u << ia);
  }
}

bool LayerContactFilter::LayersCollide(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return (matrix_[a] >> b) & 1u;
}

bool LayerContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const auto* ra = Box2dPhysics::RecordOf(a);
  const auto* rb = Box2dPhysics::RecordOf(b);
  return ra && rb && LayersCollide(ra->layer, rb->layer);
}

}  // namespace engine
