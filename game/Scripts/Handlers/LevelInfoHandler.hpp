#pragma once
#include "engine/Core/ComponentDescription.hpp"

namespace engine {
class TextLabel;
}

// The in-level label "Level N", from the scene's name. It is shown as the
// level starts and fades out after `showSeconds`; it goes at once when the
// character or the level's collectible comes under it. A level loaded again
// (a death, a restart) shows no title.
class LevelInfoHandler : public engine::Component {
  WARPLING_COMPONENT(LevelInfoHandler)
 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool CoversPlay() const;
  void SetOpacity(float a);

  engine::Ref<engine::TextLabel> levelInfoText;
  float showSeconds = 3;
  float fadeSeconds = 0.5f;
  float shown_ = 0;  // seconds the label has been up
  bool fading_ = false;
  float opacity_ = 1;
  engine::Color color_, outline_, shadow_;  // as the designer set them
};
