#pragma once
#include "engine/Core/Assets.hpp"
#include "engine/Core/ComponentDescription.hpp"

// Makes sure the one sound-effect player of the game exists: the first scene
// to start spawns it and keeps it across loads.
class SfxInitializer : public engine::Component {
  WARPLING_COMPONENT(SfxInitializer)
 public:
  void OnStart() override;

 private:
  engine::TemplateRef sfxSubscriber;
};
