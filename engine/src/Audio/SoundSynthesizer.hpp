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

  // The same clip made a slice at a time, for a host with no thread to
  // spare (a browser's page): each Step does about `samples` samples' work
  // and says whether the clip is done. Render runs one to the end, so both
  // make the same samples.
  class Job {
   public:
    explicit Job(SoundRecipe recipe);
    bool Step(long samples);
    bool Done() const { return stage_ == Stage::DONE; }
    AudioClip Take() { return std::move(clip_); }

   private:
    enum class Stage { VOICES, DRIVE_PEAK, DRIVE, LOWPASS_WARM, LOWPASS, FADE, PEAK, SCALE, DONE };
    void Next();
    SoundRecipe recipe_;
    AudioClip clip_;
    Stage stage_ = Stage::VOICES;
    size_t at_ = 0;         // the next voice, or the next sample of this stage
    float peak_ = 0;        // the drive's, then the normalisation's
    double y_ = 0, a_ = 0;  // the low-pass's state and coefficient
  };
};

}  // namespace engine
