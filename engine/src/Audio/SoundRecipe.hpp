#pragma once
// Engine-private: a sound recipe (assets/sounds/NAME.json) flattened into the
// voices that make it. Note sequences are expanded into voices at parse time,
// so the synthesiser only ever renders voices.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

enum class Wave { Square, Triangle, Sine, Saw, Noise };

struct SoundEnvelope {
  static constexpr double MIN_EDGE = 0.002;  // shortest attack and release: anything steeper clicks
  double attack = 0.005, decay = 0, sustain = 1, release = 0.02;  // seconds, level 0..1
};

struct SoundVoice {
  Wave wave = Wave::Square;
  double at = 0;           // start, seconds
  double duration = 0.1;   // held time before the release, seconds
  double frequency = 440;  // Hz (for noise: how often a new random value is drawn)
  double frequencyEnd = 440;
  bool linearSweep = false;
  double duty = 0.5;  // square only
  double volume = 1;
  double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
  SoundEnvelope envelope;
  uint32_t seed = 1;  // noise
  double End() const { return at + duration + envelope.release; }
};

struct SoundRecipe {
  // What one recipe may ask for (the longest theme is 71 s with 1,274 voices,
  // 12.4 million samples of voices): more is a typo, or a file made to stall
  // the start or fill the memory. A clip's samples are four bytes each.
  static constexpr double MAX_LENGTH = 300;             // seconds
  static constexpr double MAX_SAMPLES = 1 << 24;        // of the clip: 64 MB
  static constexpr size_t MAX_VOICES = 10000;           // sequences expanded
  static constexpr double MAX_VOICE_SAMPLES = 1 << 26;  // every voice's samples added up: the work
  // And all recipes together, made at start-up: about 2.5 s of work at most.
  static constexpr double MAX_TOTAL_SAMPLES = 1 << 26, MAX_TOTAL_VOICE_SAMPLES = 1 << 28;

  std::string name;
  int sampleRate = 44100;
  double gain = 1;     // of the normalised peak
  double lowpass = 0;  // Hz, 0 for none
  double drive = 0;    // soft saturation of the mix, 0 for none
  bool loop = false;
  double length = 0;  // seconds; 0 = until the last voice ends
  std::vector<SoundVoice> voices;

  double Samples() const { return std::ceil(length * sampleRate); }
  double VoiceSamples() const;  // the synthesiser's work

  // Strict: errors name the file, the voice, track or pattern, and the field.
  static SoundRecipe Parse(const std::string& json, const std::string& name, const std::string& label);
  static SoundRecipe Load(const std::filesystem::path& file, const std::string& name, const std::string& label);
};

}  // namespace engine
