#pragma once
// Engine-private: SDL_mixer output. Clips become chunks through an in-memory
// WAV (the mixer converts it to the device format and owns the copy).
#include <map>
#include <memory>
#include <vector>

#include "AudioBackend.hpp"

struct Mix_Chunk;

namespace engine {

class Log;

class SdlMixerBackend : public AudioBackend {
 public:
  static constexpr int CHANNELS = 32;
  static constexpr int RESERVED = 8;        // for sources' own clips (music, loops)
  static constexpr float MASTER = 0.6f;     // headroom so a pile of one-shots does not clip

  // Null when no device opens (the caller goes on silently).
  static std::unique_ptr<SdlMixerBackend> Open(Log& log);
  ~SdlMixerBackend() override;

  void Prepare(const AudioClip& clip) override;
  int Start(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(int voice, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  bool PlayOneShot(const AudioClip& clip, float volume) override;

  static std::vector<unsigned char> EncodeWav(const AudioClip& clip);

 private:
  SdlMixerBackend(Log& log) : log_(log) {}
  Mix_Chunk* ChunkOf(const AudioClip& clip);
  Log& log_;
  std::map<const AudioClip*, Mix_Chunk*> chunks_;
  // A voice id is (serial << 6) | channel, so a stale id never touches a
  // channel that has since been given to another sound.
  int Channel(int voice) const;
  int serials_[CHANNELS] = {};
  int lastSerial_ = 0;
  bool reservedBusy_[RESERVED] = {};
  bool warnedFull_ = false;
};

}  // namespace engine
