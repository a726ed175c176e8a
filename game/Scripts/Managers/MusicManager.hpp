#pragma once
#include "engine/Core/Assets.hpp"
#include "engine/Core/ComponentDescription.hpp"

namespace engine {
class SettingsStore;
}

// Makes sure the background music exists, and has it apply the rule of each
// scene that starts.
class MusicManager : public engine::Component {
  WARPLING_COMPONENT(MusicManager)
 public:
  void OnStart() override;
  static bool CanPlayMusic(engine::SettingsStore& settings);
  static bool CanPlaySfx(engine::SettingsStore& settings);

 private:
  engine::TemplateRef backgroundMusic;
};
