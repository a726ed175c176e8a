#pragma once
#include "Injector/IDependencyProvider.hpp"
#include "engine/Core/Assets.hpp"
#include "engine/Core/ComponentDescription.hpp"

class TransitionSceneService;

// Supplies the scene's TransitionSceneService (priority 6, after the bus and
// the camera service it needs) and hands it the overlays: the quicker pair
// for a level loaded again (a death, a restart) falls back to the usual one.
class TransitionSceneProvider : public engine::Component, public DependencyInjection::IDependencyProvider {
  WARPLING_COMPONENT(TransitionSceneProvider)
 public:
  int32_t GetPriority() const override { return 6; }
  TransitionSceneService* ProvideTransitionSceneService();

 private:
  engine::TemplateRef fadeInTransitionTemplate;
  engine::TemplateRef fadeOutTransitionTemplate;
  engine::TemplateRef reloadFadeInTemplate;
  engine::TemplateRef reloadFadeOutTemplate;
};
