#pragma once
#include <string>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class TransitionSceneService;

// Interface-button target: go to a scene named by the designer.
class SwitchButton : public CustomBehaviour {
  WARPLING_COMPONENT(SwitchButton)
 public:
  void SwitchSceneTo(const std::string& newSceneName);

 private:
  engine::Ref<TransitionSceneService> transitionSceneService;
};
