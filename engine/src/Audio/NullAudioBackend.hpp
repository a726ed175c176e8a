#pragma once
// Engine-private: plays nothing, but keeps time: a voice "plays" for its
// clip's length of game time (for ever if it loops).
#include <map>

#include "AudioBackend.hpp"

namespace engine {

class NullAudioBackend : public AudioBackend {
 public:
  void SetClock(double gameTime) override { now_ = gameTime; }
  int Start(const AudioClip& clip, float, bool loop) override {
    voices_[++lastId_] = loop ? -1.0 : now_ + clip.Length();
    return lastId_;
  }
  void SetVolume(int, float) override {}
  void Stop(int voice) override { voices_.erase(voice); }
  bool IsPlaying(int voice) const override {
    auto it = voices_.find(voice);
    return it != voices_.end() && (it->second < 0 || now_ < it->second);
  }
  bool PlayOneShot(const AudioClip&, float) override { return true; }

 private:
  std::map<int, double> voices_;  // id to end time, -1 for a loop
  double now_ = 0;
  int lastId_ = 0;
};

}  // namespace engine
