#pragma once
// Engine-private: SDL_mixer output. Each clip is converted once, straight
// into the device's format (its rate, 16-bit samples, its channels: mono
// where the device takes it), and played from that one copy; a device in
// another sample format gets the clip through an in-memory WAV that the
// mixer converts.
#include <map>
#include <mutex>
#include <thread>
#include <memory>
#include <cstdint>
#include <vector>

#include "AudioBackend.hpp"
#include "SoundSynthesizer.hpp"
#include "engine/Audio/MasterBus.hpp"

struct Mix_Chunk;

namespace engine {

class Log;

class SdlMixerBackend : public AudioBackend {
 public:
  static constexpr int CHANNELS = 32;
  static constexpr int RESERVED = 8;  // for sources' own clips (music, loops)

  // Null when no device opens (the caller goes on silently).
  static std::unique_ptr<SdlMixerBackend> Open(Log& log);
  ~SdlMixerBackend() override;

  bool Prepare(const AudioClip& clip) override;
  bool PrepareLater(const AudioClip& clip, const SoundRecipe& recipe) override;
  void SetClock(double gameTime) override;
  int Start(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(int voice, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  bool PlayOneShot(const AudioClip& clip, float volume) override;

  static std::vector<unsigned char> EncodeWav(const AudioClip& clip);

 private:
  SdlMixerBackend(Log& log) : log_(log) {}
  Mix_Chunk* ChunkOf(const AudioClip& clip);
  std::vector<int16_t> ToDevice(const std::vector<float>& samples, int sampleRate) const;
  bool Pending(const AudioClip& clip);
  int FreeReservedChannel() const;
  void Work();
#ifdef __EMSCRIPTEN__
  void WorkSlice();
#endif

  // Clips made on the worker thread; the chunk is made on ours once done.
  struct Job {
    const AudioClip* clip;
    SoundRecipe recipe;
    std::vector<int16_t> pcm;
    bool requested = false, taken = false, done = false;
    std::unique_ptr<SoundSynthesizer::Job> making = nullptr;  // the page's piece under way
  };
  void Request(const AudioClip& clip);
  bool working_ = false;  // the worker is running (under jobsMutex_)
  std::mutex jobsMutex_;
  std::vector<std::unique_ptr<Job>> jobs_;
  std::thread worker_;
  // A voice started before its clip was ready: (clip, loop) by channel.
  struct Waiting {
    const AudioClip* clip = nullptr;
    bool loop = false;
  };
  Waiting waiting_[RESERVED];
  Log& log_;
  struct Prepared {
    Mix_Chunk* chunk = nullptr;
    std::vector<int16_t> pcm;  // the chunk's samples, when they are ours
  };
  std::map<const AudioClip*, Prepared> chunks_;
  static void PostMix(void* self, unsigned char* stream, int bytes);

  int rate_ = 44100, channels_ = 1;
  std::unique_ptr<MasterBus> bus_;
  bool s16_ = false;  // the device mixes 16-bit samples in this machine's byte order
  // A voice id is (serial << 6) | channel, so a stale id never touches a
  // channel that has since been given to another sound.
  int Channel(int voice) const;
  int serials_[CHANNELS] = {};
  int lastSerial_ = 0;
  bool reservedBusy_[RESERVED] = {};
  bool warnedFull_ = false;
};

}  // namespace engine
