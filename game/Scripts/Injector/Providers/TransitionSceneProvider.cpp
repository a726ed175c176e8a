/*
 * Registers the overlay templates as fields and a provide method that adds the transition service
 * to this object, fills it with those templates and returns it.
 */
#include "Injector/Providers/TransitionSceneProvider.hpp"

#include "Services/TransitionSceneService.hpp"

WARPLING_REGISTER(TransitionSceneProvider) {
  d.Field("fadeInTransitionTemplate", &TransitionSceneProvider::fadeInTransitionTemplate);
  d.Field("fadeOutTransitionTemplate", &TransitionSceneProvider::fadeOutTransitionTemplate);
  d.Field("reloadFadeInTemplate", &TransitionSceneProvider::reloadFadeInTemplate);
  d.Field("reloadFadeOutTemplate", &TransitionSceneProvider::reloadFadeOutTemplate);
  d.Provide("ProvideTransitionSceneService", &TransitionSceneProvider::ProvideTransitionSceneService);
}

TransitionSceneService* TransitionSceneProvider::ProvideTransitionSceneService() {
  // The templates can only be handed over once the component exists, so its creation step runs
  // without them; code that needs them must run after this method.
  auto* service = GetSceneObject().AddComponent<TransitionSceneService>();
  service->SetFadeInTransitionTemplate(fadeInTransitionTemplate);
  service->SetFadeOutTransitionTemplate(fadeOutTransitionTemplate);
  service->SetReloadTemplates(reloadFadeInTemplate, reloadFadeOutTemplate);
  return service;
}
