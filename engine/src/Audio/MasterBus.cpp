/*
 * Applies make-up gain and a limiter to samples in place: gain drops at once when a sample would
 * pass CEILING and creeps back afterwards, carried between calls in gain_.
 */
#include "engine/Audio/MasterBus.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

MasterBus::MasterBus(int sampleRate)
    : recover_(static_cast<float>(1 - std::exp(-1 / (RELEASE * std::max(sampleRate, 1))))) {}

void MasterBus::Process(float* samples, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const float x = samples[i] * MAKEUP, level = std::abs(x);
    const float wanted = level > CEILING ? CEILING / level : 1.0f;
    // The gain never ends above wanted, so no output passes CEILING.
    gain_ = wanted < gain_ ? wanted : gain_ + (wanted - gain_) * recover_;
    samples[i] = x * gain_;
  }
}

}  // namespace engine
