#pragma once
#include "engine/Core/ComponentDescription.hpp"

namespace engine {
class TextLabel;
}

// The in-level label "Level N", from the scene's name.
class LevelInfoHandler : public engine::Component {
  WARPLING_COMPONENT(LevelInfoHandler)
 protected:
  void OnStart() override;

 private:
  engine::Ref<engine::TextLabel> levelInfoText;
};
