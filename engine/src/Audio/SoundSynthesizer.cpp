#include "SoundSynthesizer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double TWO_PI = 6.283185307179586;
constexpr double MIN_EDGE = SoundEnvelope::MIN_EDGE;

// ADSR, stepped per sample (a function of time per sample costs twice as much).
class Envelope {
 public:
  Envelope(const SoundEnvelope& e, double held, int rate)
      : attackStep_(1.0 / std::max(1.0, std::max(e.attack, MIN_EDGE) * rate)),
        decayStep_(e.decay > 0 ? (1.0 - e.sustain) / (e.decay * rate) : 1.0),
        sustain_(e.sustain),
        releaseSamples_(std::max(1.0, std::max(e.release, MIN_EDGE) * rate)),
        heldSamples_(static_cast<long>(held * rate)) {}
  double Next(long i) {
    if (i == heldSamples_) releaseStep_ = level_ / releaseSamples_;
    if (i >= heldSamples_) {
      level_ = std::max(0.0, level_ - releaseStep_);
    } else if (attacking_) {
      level_ += attackStep_;
      if (level_ >= 1) level_ = 1, attacking_ = false;
    } else if (level_ > sustain_) {
      level_ = std::max(sustain_, level_ - decayStep_);
    }
    return level_;
  }

 private:
  double attackStep_, decayStep_, sustain_, releaseSamples_, releaseStep_ = 0;
  long heldSamples_;
  double level_ = 0;
  bool attacking_ = true;
};

void RenderVoice(const SoundVoice& v, int rate, bool wrap, std::vector<float>& out) {
  const long total = static_cast<long>(out.size());
  const long start = static_cast<long>(std::llround(v.at * rate));
  const double release = std::max(v.envelope.release, MIN_EDGE);
  const long count = static_cast<long>(std::ceil((v.duration + release) * rate));
  const double dt = 1.0 / rate;
  double phase = 0;
  uint32_t noise = v.seed ? v.seed : 1;
  double held = 0;
  auto nextNoise = [&noise] {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    return static_cast<double>(noise) / 2147483648.0 - 1.0;
  };
  held = nextNoise();
  // Sweeps and vibrato advance incrementally: pow and sin per sample cost
  // most of the start-up time otherwise.
  const long sweepSamples = std::max(1L, static_cast<long>(v.duration * rate));
  const double sweepMul = std::pow(v.frequencyEnd / v.frequency, 1.0 / sweepSamples);
  const double sweepAdd = (v.frequencyEnd - v.frequency) / sweepSamples;
  const bool sweeping = v.frequencyEnd != v.frequency;
  double base = v.frequency;
  const double vibK = std::log(2.0) * v.vibratoDepth / 12.0;  // |vibK| < 0.7
  const double vibStep = TWO_PI * v.vibratoRate * dt;
  const double vibCos = std::cos(vibStep), vibSin = std::sin(vibStep);
  double vs = 0, vc = 1;  // sin and cos of the vibrato's phase
  Envelope envelope(v.envelope, v.duration, rate);
  for (long i = 0; i < count; ++i) {
    long at = start + i;
    if (at >= total) {
      if (!wrap || total == 0) break;
      at %= total;
    }
    double f = base;
    if (sweeping && i < sweepSamples) base = v.linearSweep ? base + sweepAdd : base * sweepMul;
    if (vibK != 0) {
      const double x = vibK * vs;  // 2^(depth/12 * sin) as a short series of e^x
      f *= 1 + x * (1 + x * (0.5 + x * (1.0 / 6 + x * (1.0 / 24))));
      const double ns = vs * vibCos + vc * vibSin;
      vc = vc * vibCos - vs * vibSin;
      vs = ns;
    }
    double x = 0;
    switch (v.wave) {
      case Wave::Square:
        x = phase < v.duty ? 1 : -1;
        break;
      case Wave::Triangle:
        x = 4 * std::abs(phase - 0.5) - 1;
        break;
      case Wave::Sine:
        x = std::sin(TWO_PI * phase);
        break;
      case Wave::Saw:
        x = 2 * phase - 1;
        break;
      case Wave::Noise:
        x = held;
        break;
    }
    out[at] += static_cast<float>(x * v.volume * envelope.Next(i));
    phase += f * dt;
    if (phase >= 1) {
      phase -= std::floor(phase);
      if (v.wave == Wave::Noise) held = nextNoise();
    }
  }
}

// One-pole low-pass. For a loop the filter runs round twice so its state at
// the start is the one the end leaves behind: the seam stays continuous.
void LowPass(std::vector<float>& s, double cutoff, int rate, bool loop) {
  if (cutoff <= 0 || s.empty()) return;
  const double a = 1.0 - std::exp(-TWO_PI * cutoff / rate);
  double y = 0;
  if (loop)
    for (float x : s) y += a * (x - y);
  for (float& x : s) {
    y += a * (x - y);
    x = static_cast<float>(y);
  }
}

// Soft saturation: the mix, at peak 1, through tanh(drive x). Loud moments
// are rounded off, so the whole sits nearer its peak (a denser, louder
// track under the same -1 dBFS). Sample by sample, so a seam stays as
// smooth as it was.
void Drive(std::vector<float>& s, double drive) {
  if (drive <= 0) return;
  float peak = 0;
  for (float x : s) peak = std::max(peak, std::abs(x));
  if (peak <= 0) return;
  for (float& x : s) x = static_cast<float>(std::tanh(drive * x / peak));
}
}  // namespace

AudioClip SoundSynthesizer::Render(const SoundRecipe& recipe) {
  AudioClip clip;
  clip.name = recipe.name;
  clip.sampleRate = recipe.sampleRate;
  clip.samples.assign(static_cast<size_t>(std::ceil(recipe.length * recipe.sampleRate)), 0.0f);
  clip.frames = clip.samples.size();
  for (const SoundVoice& v : recipe.voices) RenderVoice(v, recipe.sampleRate, recipe.loop, clip.samples);
  Drive(clip.samples, recipe.drive);  // before the filter, which smooths what it adds
  LowPass(clip.samples, recipe.lowpass, recipe.sampleRate, recipe.loop);
  if (!recipe.loop) {
    // A one-shot ends at silence whatever its voices did.
    const size_t fade = std::min(clip.samples.size(), static_cast<size_t>(MIN_EDGE * recipe.sampleRate));
    for (size_t i = 0; i < fade; ++i) clip.samples[clip.samples.size() - 1 - i] *= static_cast<float>(i) / fade;
  }
  float peak = 0;
  for (float x : clip.samples) peak = std::max(peak, std::abs(x));
  if (peak > 0) {
    // Slightly under the limit so rounding never pushes a sample over it.
    const float scale = static_cast<float>(PEAK_LIMIT * 0.9999 * recipe.gain / peak);
    for (float& x : clip.samples) x *= scale;
  }
  return clip;
}

}  // namespace engine
