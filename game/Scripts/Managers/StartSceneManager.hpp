#pragma once
#include "engine/Core/ComponentDescription.hpp"

#include <string>

// The build's first scene: sets the frame rate and goes straight to the
// menu, without a fade (the menu fades itself in). A menu that cannot be
// loaded gives way to the level select, so the game can still be played.
class StartSceneManager : public engine::Component {
  WARPLING_COMPONENT(StartSceneManager)
 public:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Open(const std::string& scene, const std::string& note);
  std::string tried_;
  long triedFrame_ = 0;
};
