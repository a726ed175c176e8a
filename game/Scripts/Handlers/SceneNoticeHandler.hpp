#pragma once
#include <string>

#include "engine/Core/ComponentDescription.hpp"

namespace engine {
class TextLabel;
}

// A short line over the screen that says why the player was brought here
// (a scene that could not be loaded), taken from the load that brought the
// scene; hidden again after `showSeconds`.
class SceneNoticeHandler : public engine::Component {
  WARPLING_COMPONENT(SceneNoticeHandler)
 public:
  void Show(const std::string& notice);

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::SceneObject> panel;
  engine::Ref<engine::TextLabel> noticeText;
  float showSeconds = 4;
  float shown_ = 0;
};
