/*
 * Creates the effect service on the provider's object and passes on the templates. They are
 * described as fields here because the provider, not the service, holds them as data.
 */
#include "Injector/Providers/EffectProvider.hpp"

#include "Services/EffectService.hpp"

WARPLING_REGISTER(EffectProvider) {
  d.Field("collectibleFragmentTemplate", &EffectProvider::collectibleFragmentTemplate);
  d.Field("teleporterParticleTemplate", &EffectProvider::teleporterParticleTemplate);
  d.Field("dustEffectTemplate", &EffectProvider::dustEffectTemplate);
  d.Field("bulletDestroyEffectTemplate", &EffectProvider::bulletDestroyEffectTemplate);
  d.Field("refusedMarkTemplate", &EffectProvider::refusedMarkTemplate);
  d.Provide("ProvideEffectService", &EffectProvider::ProvideEffectService);
}

EffectService* EffectProvider::ProvideEffectService() {
  auto* service = GetSceneObject().AddComponent<EffectService>();
  // The templates arrive after AddComponent has returned, so the service cannot use them during
  // its own creation step.
  service->SetCollectibleFragmentTemplate(collectibleFragmentTemplate);
  service->SetTeleporterParticleTemplate(teleporterParticleTemplate);
  service->SetDustEffectTemplate(dustEffectTemplate);
  service->SetBulletDestroyEffectTemplate(bulletDestroyEffectTemplate);
  service->SetRefusedMarkTemplate(refusedMarkTemplate);
  return service;
}
