/*
 * Registers the layer's fields by name and keeps the component listed with the render system from
 * attach to detach. Both calls are skipped when there is no render system; no drawing happens
 * here.
 */
#include "engine/Render/ParallaxLayer.hpp"

#include "RenderSystem.hpp"
#include "engine/Core/Engine.hpp"

namespace engine {

WARPLING_REGISTER(ParallaxLayer) {
  d.Field("sprite", &ParallaxLayer::sprite);
  d.Field("factor", &ParallaxLayer::factor);
  d.Field("verticalFactor", &ParallaxLayer::verticalFactor);
  d.Field("color", &ParallaxLayer::color);
  d.Field("sortingOrder", &ParallaxLayer::sortingOrder);
  d.Field("fillHeight", &ParallaxLayer::fillHeight);
}

void ParallaxLayer::OnAttach() {
  if (auto* r = RenderSystem::Of(GetEngine())) r->Register(this);
}
void ParallaxLayer::OnDetach() {
  if (auto* r = RenderSystem::Of(GetEngine())) r->Unregister(this);
}

}  // namespace engine
