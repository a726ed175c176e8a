#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class TransitionSceneService;

// The credits come out of the fade when they start.
class CreditManager : public CustomBehaviour {
  WARPLING_COMPONENT(CreditManager)
 public:
  void OnStart() override;

 private:
  engine::Ref<TransitionSceneService> transitionSceneService;
};
