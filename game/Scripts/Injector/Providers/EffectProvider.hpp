#pragma once
#include "Injector/IDependencyProvider.hpp"
#include "engine/Core/Assets.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EffectService;

// Supplies the scene's EffectService (priority 5) and hands it the four
// effect templates after its creation step.
class EffectProvider : public engine::Component, public DependencyInjection::IDependencyProvider {
  WARPLING_COMPONENT(EffectProvider)
 public:
  int32_t GetPriority() const override { return 5; }
  EffectService* ProvideEffectService();

 private:
  engine::TemplateRef collectibleFragmentTemplate;
  engine::TemplateRef teleporterParticleTemplate;
  engine::TemplateRef dustEffectTemplate;
  engine::TemplateRef bulletDestroyEffectTemplate;
  engine::TemplateRef refusedMarkTemplate;
};
