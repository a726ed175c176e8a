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

}  // namespace

AudioClip SoundSynthesizer::Render(const SoundRecipe& recipe) {
  Job job(recipe);
  while (!job.Step(1L << 40)) {
  }
  return job.Take();
}

SoundSynthesizer::Job::Job(SoundRecipe recipe) : recipe_(std::move(recipe)) {
  clip_.name = recipe_.name;
  clip_.sampleRate = recipe_.sampleRate;
  clip_.samples.assign(static_cast<size_t>(std::ceil(recipe_.length * recipe_.sampleRate)), 0.0f);
  clip_.frames = clip_.samples.size();
}

void SoundSynthesizer::Job::Next() {
  stage_ = static_cast<Stage>(static_cast<int>(stage_) + 1);
  at_ = 0;
}

// The voices one after another; then, over the whole mix, sample by sample:
// the drive (soft saturation: the mix at peak 1 through tanh(drive x), so
// loud moments are rounded off and the whole sits nearer its peak, before
// the filter, which smooths what it adds), a one-pole low-pass (for a loop
// run round twice, so its state at the start is the one the end leaves
// behind and the seam stays continuous), a one-shot's fade to silence, and
// the normalisation to the peak limit.
bool SoundSynthesizer::Job::Step(long samples) {
  std::vector<float>& s = clip_.samples;
  const size_t n = s.size();
  long left = std::max(1L, samples);
  // Up to `left` more samples of this stage, from at_.
  auto span = [&] {
    const size_t to = std::min(n, at_ + static_cast<size_t>(left));
    left -= static_cast<long>(to - at_);
    return to;
  };
  // The mix's peak, for the stage after; a silent mix skips that stage.
  auto scanPeak = [&] {
    const size_t to = span();
    for (; at_ < to; ++at_) peak_ = std::max(peak_, std::abs(s[at_]));
    if (at_ == n) {
      const bool silent = peak_ <= 0;
      Next();
      if (silent) Next();
    }
  };
  while (left > 0 && stage_ != Stage::DONE) {
    switch (stage_) {
      case Stage::VOICES:
        if (at_ >= recipe_.voices.size()) {
          Next();
          break;
        }
        {
          const SoundVoice& v = recipe_.voices[at_++];
          RenderVoice(v, recipe_.sampleRate, recipe_.loop, s);
          left -=
              static_cast<long>(std::ceil((v.duration + std::max(v.envelope.release, MIN_EDGE)) * recipe_.sampleRate));
        }
        break;
      case Stage::DRIVE_PEAK: {
        if (recipe_.drive <= 0) {
          Next();
          Next();
          break;
        }
        scanPeak();
        break;
      }
      case Stage::DRIVE: {
        const size_t to = span();
        for (; at_ < to; ++at_) s[at_] = static_cast<float>(std::tanh(recipe_.drive * s[at_] / peak_));
        if (at_ == n) Next();
        break;
      }
      case Stage::LOWPASS_WARM: {
        if (recipe_.lowpass <= 0 || n == 0) {
          Next();
          Next();
          break;
        }
        a_ = 1.0 - std::exp(-TWO_PI * recipe_.lowpass / recipe_.sampleRate);
        if (!recipe_.loop) {
          Next();
          break;
        }
        const size_t to = span();
        for (; at_ < to; ++at_) y_ += a_ * (s[at_] - y_);
        if (at_ == n) Next();
        break;
      }
      case Stage::LOWPASS: {
        const size_t to = span();
        for (; at_ < to; ++at_) {
          y_ += a_ * (s[at_] - y_);
          s[at_] = static_cast<float>(y_);
        }
        if (at_ == n) Next();
        break;
      }
      case Stage::FADE:
        if (!recipe_.loop) {
          // A one-shot ends at silence whatever its voices did.
          const size_t fade = std::min(n, static_cast<size_t>(MIN_EDGE * recipe_.sampleRate));
          for (size_t i = 0; i < fade; ++i) s[n - 1 - i] *= static_cast<float>(i) / fade;
        }
        peak_ = 0;
        Next();
        break;
      case Stage::PEAK: {
        scanPeak();
        break;
      }
      case Stage::SCALE: {
        // Slightly under the limit so rounding never pushes a sample over it.
        const float scale = static_cast<float>(PEAK_LIMIT * 0.9999 * recipe_.gain / peak_);
        const size_t to = span();
        for (; at_ < to; ++at_) s[at_] *= scale;
        if (at_ == n) Next();
        break;
      }
      case Stage::DONE:
        break;
    }
  }
  return stage_ == Stage::DONE;
}

}  // namespace engine
