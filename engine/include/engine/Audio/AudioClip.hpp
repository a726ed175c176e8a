#pragma once
#include <string>
#include <vector>

#include "engine/Core/FieldCodecs.hpp"

namespace engine {

// A sound, synthesised at start-up from its recipe (assets/sounds/NAME.json).
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;  // mono, -1..1; empty once a sound device holds its own copy
  size_t frames = 0;           // how many samples there were, kept when they go
  float Length() const {
    const size_t n = samples.empty() ? frames : samples.size();
    return sampleRate > 0 ? static_cast<float>(n) / sampleRate : 0;
  }
};

// A clip by name; empty for none (plays as silence).
struct AudioClipRef {
  const AudioClip* clip = nullptr;
  explicit operator bool() const { return clip != nullptr; }
  bool operator==(const AudioClipRef&) const = default;
  const std::string& Name() const;
};
template <> struct FieldCodec<AudioClipRef> { static void Read(const FieldReader& r, AudioClipRef& v); };

}  // namespace engine
