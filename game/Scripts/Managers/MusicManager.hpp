#pragma once
#include "engine/Core/Assets.hpp"
#include "engine/Core/ComponentDescription.hpp"

// Makes sure the background music exists, and has it apply the rule of each
// scene that starts.
class MusicManager : public engine::Component {
  WARPLING_COMPONENT(MusicManager)
 public:
  void OnStart() override;
  static bool CanPlayMusic();
  static bool CanPlaySfx();

 private:
  engine::TemplateRef backgroundMusic;
};
