#pragma once
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Render/SpriteAsset.hpp"

// Sizes the particles of its object's system to a picture's width in world units.
class ParticleSystemSize : public engine::Component {
  WARPLING_COMPONENT(ParticleSystemSize)
 public:
  void ParticleSystemSizeUpdate();

  void OnStart() override;

 private:
  engine::SpriteRef sprite;
};
