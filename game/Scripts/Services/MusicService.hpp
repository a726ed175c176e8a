#pragma once
#include "engine/Core/ComponentDescription.hpp"

// The scene's handle on the background music, found by its tag each time.
class MusicService : public engine::Component {
  WARPLING_COMPONENT(MusicService)
 public:
  static constexpr float MUSIC_VOLUME = 0.2f;

  engine::SceneObject* GetBackgroundMusic() const;
  void VolumeOn();
  // Silences the track without stopping it, so it goes on from its place.
  void VolumeOff();
};
