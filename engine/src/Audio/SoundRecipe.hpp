#pragma once
// Engine-private: a sound recipe (assets/sounds/NAME.json) flattened into the
// voices that make it. Note sequences are expanded into voices at parse time,
// so the synthesiser only ever renders voices.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

enum class Wave { Square, Triangle, Sine, Saw, Noise };

struct SoundEnvelope {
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
  std::string name;
  int sampleRate = 44100;
  double gain = 1;     // of the normalised peak
  double lowpass = 0;  // Hz, 0 for none
  double drive = 0;    // soft saturation of the mix, 0 for none
  bool loop = false;
  double length = 0;  // seconds; 0 = until the last voice ends
  std::vector<SoundVoice> voices;

  // Strict: errors name the file, the voice, track or pattern, and the field.
  static SoundRecipe Parse(const std::string& json, const std::string& name, const std::string& label);
  static SoundRecipe Load(const std::filesystem::path& file, const std::string& name, const std::string& label);
};

}  // namespace engine
