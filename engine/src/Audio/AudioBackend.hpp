#pragma once
// Engine-private: where sound goes. A voice is a source's own playing clip
// (it can loop and change volume); one-shots are fire and forget.
#include "engine/Audio/AudioClip.hpp"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Prepare(const AudioClip& /*clip*/) {}
  virtual void SetClock(double /*gameTime*/) {}
  // A voice id, or -1 if it could not start.
  virtual int Start(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual bool PlayOneShot(const AudioClip& clip, float volume) = 0;
};

}  // namespace engine
