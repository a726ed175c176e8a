#pragma once
// The last stage of the mix: the channels are mixed with headroom so a pile
// of sounds does not clip, then lifted to the loudness players expect and held
// under the ceiling by a peak limiter (instant attack, slow release), so loud
// moments are turned down for a while rather than squared off.
#include <cstddef>

namespace engine {

class MasterBus {
 public:
  static constexpr float HEADROOM = 0.6f;  // each channel's share before the mix
  static constexpr float MAKEUP = 3.3f;    // the mix's lift after it
  static constexpr float CEILING = 0.75f;  // -2.5 dBFS: room for peaks between samples
  static constexpr double RELEASE = 0.15;  // seconds for the gain to recover most of the way

  explicit MasterBus(int sampleRate);
  // Mono samples, in place.
  void Process(float* samples, size_t count);

 private:
  float gain_ = 1;
  float recover_;
};

}  // namespace engine
