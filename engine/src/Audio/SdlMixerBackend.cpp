#include "SdlMixerBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Core/Log.hpp"

namespace engine {

namespace {
void Put16(std::vector<unsigned char>& b, uint16_t v) { b.push_back(v & 0xff), b.push_back(v >> 8); }
void Put32(std::vector<unsigned char>& b, uint32_t v) { Put16(b, v & 0xffff), Put16(b, v >> 16); }
void PutTag(std::vector<unsigned char>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(tag[i]));
}
int MixVolume(float v) { return std::clamp(static_cast<int>(std::lround(v * SdlMixerBackend::MASTER * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }
}  // namespace

std::vector<unsigned char> SdlMixerBackend::EncodeWav(const AudioClip& clip) {
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  std::vector<unsigned char> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);   // PCM
  Put16(b, 1);   // mono
  Put32(b, static_cast<uint32_t>(clip.sampleRate));
  Put32(b, static_cast<uint32_t>(clip.sampleRate * 2));
  Put16(b, 2);
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (float s : clip.samples)
    Put16(b, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
  return b;
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Warning(std::string("no sound: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log.Warning(std::string("no sound device, playing silently: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(CHANNELS);
  Mix_ReserveChannels(RESERVED);
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(log));
}

SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);
  for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::Prepare(const AudioClip& clip) { ChunkOf(clip); }

Mix_Chunk* SdlMixerBackend::ChunkOf(const AudioClip& clip) {
  auto it = chunks_.find(&clip);
  if (it != chunks_.end()) return it->second;
  const auto wav = EncodeWav(clip);
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) log_.Warning("sound '" + clip.name + "' could not be prepared: " + Mix_GetError());
  chunks_[&clip] = chunk;
  return chunk;
}

int SdlMixerBackend::Start(const AudioClip& clip, float volume, bool loop) {
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return -1;
  int channel = -1;
  for (int i = 0; i < RESERVED; ++i)
    if (!reservedBusy_[i] || !Mix_Playing(i)) {
      channel = i;
      break;
    }
  SDL_LockAudio();   // volume first, so no sample plays at the old one
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
  const int got = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
  if (got >= 0) Mix_Volume(got, MixVolume(volume));
  SDL_UnlockAudio();
  if (got < 0) return -1;
  if (got < RESERVED) reservedBusy_[got] = true;
  lastSerial_ = (lastSerial_ + 1) & 0xffffff;
  serials_[got] = lastSerial_;
  return (lastSerial_ << 6) | got;
}

int SdlMixerBackend::Channel(int voice) const {
  if (voice < 0) return -1;
  const int channel = voice & 63;
  return channel < CHANNELS && serials_[channel] == (voice >> 6) ? channel : -1;
}

void SdlMixerBackend::SetVolume(int voice, float volume) {
  if (int c = Channel(voice); c >= 0) Mix_Volume(c, MixVolume(volume));
}

void SdlMixerBackend::Stop(int voice) {
  const int c = Channel(voice);
  if (c < 0) return;
  Mix_HaltChannel(c);
  serials_[c] = 0;
  if (c < RESERVED) reservedBusy_[c] = false;
}

bool SdlMixerBackend::IsPlaying(int voice) const {
  const int c = Channel(voice);
  return c >= 0 && Mix_Playing(c);
}

bool SdlMixerBackend::PlayOneShot(const AudioClip& clip, float volume) {
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return false;
  SDL_LockAudio();
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
  SDL_UnlockAudio();
  if (channel >= 0) serials_[channel] = 0;   // no source owns it any more
  if (channel < 0 && !warnedFull_) {
    warnedFull_ = true;
    log_.Warning("all sound channels busy; a one-shot was dropped");
  }
  return channel >= 0;
}

}  // namespace engine
