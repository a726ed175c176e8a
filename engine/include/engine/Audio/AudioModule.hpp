#pragma once
#include <string>
#include <vector>

#include "engine/Audio/AudioClip.hpp"
#include "engine/Core/Module.hpp"

namespace engine {

class AudioSource;

// Synthesises the clips and plays them: on SDL_mixer in the game, on a
// recording null backend headless (and when no sound device). Effects are
// made at start-up, music only when it is first played (never when silent).
class AudioModule : public Module {
 public:
  using Module::Module;
  struct Played {
    std::string clip;  // "" for an empty clip
    float volume = 0;  // the source's volume times the one-shot's scale
    bool oneShot = false;
    double time = 0;  // game time
  };
  virtual AudioClipRef FindClip(const std::string& name) const = 0;  // empty if unknown
  // A silent run (headless, no device) never makes its music, which nobody
  // hears: this makes a theme's samples for a test or tool that reads them.
  virtual void Synthesise(const AudioClipRef& clip) = 0;
  // What was played since the last ClearHistory (null backend and SDL alike),
  // oldest first; only the latest HISTORY_LIMIT are kept, so a long game
  // does not grow it for ever.
  static constexpr size_t HISTORY_LIMIT = 1024;
  virtual const std::vector<Played>& History() const = 0;
  virtual void ClearHistory() = 0;
  static AudioModule& Of(class Engine& engine);
};

}  // namespace engine
