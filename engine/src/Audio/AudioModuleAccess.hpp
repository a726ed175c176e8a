#pragma once
// Engine-private: what the sound module may touch inside an AudioSource.
#include "engine/Audio/AudioSource.hpp"

namespace engine {

class AudioModuleAccess {
 public:
  // Once a frame: a music source whose volume changed and then held still
  // for a frame reports the volume it came to rest at.
  static void SettleMusic(AudioSource& s) {
    if (!s.music) return;
    if (s.volumeChanged_) {
      s.volumeChanged_ = false;
      s.volumeMoving_ = true;
    } else if (s.volumeMoving_) {
      s.volumeMoving_ = false;
      s.TraceMusic();
    }
  }
};

}  // namespace engine
