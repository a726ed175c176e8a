#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/Assets.hpp"
#include "engine/Core/ComponentDescription.hpp"

// Spawns short-lived effects on request. The copies are never tracked: their
// templates decide what they do and when they go.
class EffectService : public CustomBehaviour {
  WARPLING_COMPONENT(EffectService)
 public:
  void InstantiateDustEffect(engine::Vec2 position);
  void InstantiateCollectibleFragment(engine::Vec2 position);
  void InstantiateTeleporterEffect(engine::Vec2 position);
  void InstantiateBulletDestroyEffect(engine::Vec2 position);
  // The short mark of a refused action (a teleporter in a no-teleporter zone).
  void InstantiateRefusedMark(engine::Vec2 position);

  void SetCollectibleFragmentTemplate(engine::TemplateRef t) { collectibleFragmentTemplate = t; }
  void SetTeleporterParticleTemplate(engine::TemplateRef t) { teleporterParticleTemplate = t; }
  void SetDustEffectTemplate(engine::TemplateRef t) { dustEffectTemplate = t; }
  void SetBulletDestroyEffectTemplate(engine::TemplateRef t) { bulletDestroyEffectTemplate = t; }
  void SetRefusedMarkTemplate(engine::TemplateRef t) { refusedMarkTemplate = t; }

 private:
  // `count` copies, each offset by dx in [-spreadX, spreadX] then dy in [-spreadY, spreadY].
  void Scatter(const engine::TemplateRef& templ, int count, engine::Vec2 position, float spreadX, float spreadY);

  engine::TemplateRef collectibleFragmentTemplate;
  engine::TemplateRef teleporterParticleTemplate;
  engine::TemplateRef dustEffectTemplate;
  engine::TemplateRef bulletDestroyEffectTemplate;
  engine::TemplateRef refusedMarkTemplate;
};
