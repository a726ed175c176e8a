#pragma once
#include "engine/Core/ComponentDescription.hpp"

// The build's first scene: sets the frame rate and goes straight to the
// menu, without a fade (the menu fades itself in).
class StartSceneManager : public engine::Component {
  WARPLING_COMPONENT(StartSceneManager)
 public:
  void OnStart() override;
};
