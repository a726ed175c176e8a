#pragma once
// Engine-private: where sound goes. A voice is a source's own playing clip
// (it can loop and change volume); one-shots are fire and forget.
#include "SoundRecipe.hpp"
#include "engine/Audio/AudioClip.hpp"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Gets the clip ready to play; true when the backend now holds the sound
  // in its own form and the clip's samples are no longer needed.
  virtual bool Prepare(const AudioClip& /*clip*/) { return false; }
  // Makes the clip's sound from its recipe away from the frames (long music
  // is most of the start-up's work otherwise). A voice started before it is
  // ready begins once it is. False: the caller makes the clip now.
  virtual bool PrepareLater(const AudioClip& /*clip*/, const SoundRecipe& /*recipe*/) { return false; }
  virtual void SetClock(double /*gameTime*/) {}
  // A voice id, or -1 if it could not start.
  virtual int Start(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual bool PlayOneShot(const AudioClip& clip, float volume) = 0;
};

}  // namespace engine
