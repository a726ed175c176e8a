/*
 * Binds the sprite renderer's fields and keeps it registered with the render system, if the engine
 * has one, from attach to detach, so the two calls must stay paired.
 */
#include "engine/Render/SpriteRenderer.hpp"

#include "RenderSystem.hpp"
#include "engine/Core/Engine.hpp"

namespace engine {

WARPLING_REGISTER(SpriteRenderer) {
  d.Field("sprite", &SpriteRenderer::sprite);
  d.Field("color", &SpriteRenderer::color);
  d.Field("flipX", &SpriteRenderer::flipX);
  d.Field("flipY", &SpriteRenderer::flipY);
  d.Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

void SpriteRenderer::OnAttach() {
  if (auto* r = RenderSystem::Of(GetEngine())) r->Register(this);
}
void SpriteRenderer::OnDetach() {
  if (auto* r = RenderSystem::Of(GetEngine())) r->Unregister(this);
}

}  // namespace engine
