#pragma once
#include "engine/Core/Assets.hpp"
#include "engine/Core/ComponentDescription.hpp"

// Makes sure the one notice of a failing save exists: the first scene to
// start spawns it and keeps it across loads, so it shows in every scene.
class SaveNoticeInitializer : public engine::Component {
  WARPLING_COMPONENT(SaveNoticeInitializer)
 public:
  void OnStart() override;

 private:
  engine::TemplateRef saveNotice;
};
