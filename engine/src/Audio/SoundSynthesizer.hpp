#pragma once
// Engine-private: renders a recipe's voices into a clip. Deterministic (noise
// comes from a seeded generator), normalised so the peak is at most -1 dBFS;
// a looping recipe wraps its tails round to the start so the seam is silent.
#include "SoundRecipe.hpp"
#include "engine/Audio/AudioClip.hpp"

namespace engine {

class SoundSynthesizer {
 public:
  static constexpr float PEAK_LIMIT = 0.8912509f;  // -1 dBFS
  static AudioClip Render(const SoundRecipe& recipe);
};

}  // namespace engine
