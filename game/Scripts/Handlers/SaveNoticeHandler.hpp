#pragma once
#include <string>

#include "engine/Core/ComponentDescription.hpp"

namespace engine {
class TextLabel;
}

// A small notice for as long as progress cannot be saved (a full disk, the
// browser's storage refusing it): the game keeps the progress and tries
// again on its own, and the notice goes once a save gets through. One for
// the whole game, kept across scene loads (SaveNoticeInitializer).
class SaveNoticeHandler : public engine::Component {
  WARPLING_COMPONENT(SaveNoticeHandler)
 public:
  static inline const std::string NOTICE = "Progress not saved yet - trying again";

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Show(bool failing);

  engine::Ref<engine::SceneObject> panel;
  engine::Ref<engine::TextLabel> noticeText;
};
