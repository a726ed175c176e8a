/*
 * Sets the particles' start size from the sprite at start and again whenever the operation is
 * called.
 */
#include "Helpers/ParticleSystemSize.hpp"

#include "engine/Render/ParticleSystem.hpp"

WARPLING_REGISTER(ParticleSystemSize) {
  d.Field("sprite", &ParticleSystemSize::sprite);
  d.Operation("ParticleSystemSizeUpdate", &ParticleSystemSize::ParticleSystemSizeUpdate);
}

void ParticleSystemSize::OnStart() { ParticleSystemSizeUpdate(); }

void ParticleSystemSize::ParticleSystemSizeUpdate() {
  auto* particles = GetSceneObject().GetComponent<engine::ParticleSystem>();
  if (!particles || !sprite) return;
  // 128 pixels at 100 per unit give a size of 1.28.
  particles->SetStartSize(static_cast<float>(sprite.WidthPixels()) / sprite.PixelsPerUnit());
}
