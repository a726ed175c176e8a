#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class TransitionSceneService;

// The credits screen's way back to the menu (bound to a button or to the
// end of the credits animation).
class CreditCanvasHandler : public CustomBehaviour {
  WARPLING_COMPONENT(CreditCanvasHandler)
 public:
  void SwitchScene();

 private:
  engine::Ref<TransitionSceneService> transitionSceneService;
};
