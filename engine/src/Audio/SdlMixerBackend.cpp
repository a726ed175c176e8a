/*
 * Plays clips through SDL_mixer and runs the finished mix through the master bus on the device's
 * thread. ChunkOf is the centre: it returns a clip's cached chunk, claims samples finished in the
 * background, or converts the clip on the spot. Music queued by PrepareLater is rendered only
 * after Start requests it, by a worker thread or, in a web page, in slices driven by SetClock.
 * Until then its voice waits on a reserved channel, and SetClock starts it. jobsMutex_ guards what
 * the worker shares; chunks_ and the voice tables are never touched by the worker.
 */
#include "SdlMixerBackend.hpp"

#include <SDL.h>
#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif
#include <SDL_mixer.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

#include "SoundSynthesizer.hpp"
#include "engine/Core/Log.hpp"

namespace engine {

namespace {
// Low byte first, as WAV wants on any machine: 44100 is 0xAC44 and is written as 44 AC.
void Put16(std::vector<unsigned char>& b, uint16_t v) { b.push_back(v & 0xff), b.push_back(v >> 8); }
void Put32(std::vector<unsigned char>& b, uint32_t v) { Put16(b, v & 0xffff), Put16(b, v >> 16); }
void PutTag(std::vector<unsigned char>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(tag[i]));
}
int MixVolume(float v) {
  return std::clamp(static_cast<int>(std::lround(v * MasterBus::HEADROOM * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}
}  // namespace

// On the sound device's thread: the finished mix through the master stage.
void SdlMixerBackend::PostMix(void* self, Uint8* stream, int bytes) {
  auto& me = *static_cast<SdlMixerBackend*>(self);
  if (!me.s16_) {
    me.bus_->Process(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float));
    return;
  }
  auto* pcm = reinterpret_cast<int16_t*>(stream);
  // The 16-bit mix goes through a small stack buffer, so the device's thread allocates nothing
  // here. 2048 bytes are 1024 samples, or two blocks; the bus keeps its gain between them, so
  // there is no seam.
  float block[512];
  for (size_t done = 0, total = static_cast<size_t>(bytes) / 2; done < total;) {
    const size_t n = std::min(total - done, std::size(block));
    for (size_t i = 0; i < n; ++i) block[i] = pcm[done + i] / 32768.0f;
    me.bus_->Process(block, n);
    for (size_t i = 0; i < n; ++i)
      pcm[done + i] = static_cast<int16_t>(std::lround(std::clamp(block[i], -1.0f, 1.0f) * 32767));
    done += n;
  }
}

std::vector<unsigned char> SdlMixerBackend::EncodeWav(const AudioClip& clip) {
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  std::vector<unsigned char> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  // The RIFF size leaves out its own 8-byte tag and size field, hence 36 and not the full 44 of
  // the header. One second at 44100 Hz has 88200 data bytes and gives 88236 here.
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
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
  // Every sound is mono: a mono mix holds half the samples of a stereo one.
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
    log.Warning(std::string("no sound device, playing silently: ") + Mix_GetError());
    // Undoes the successful init above, since no backend will exist whose destructor could do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(CHANNELS);
  // Keeps the first RESERVED channels out of the mixer's own choice, so a burst of one-shots
  // cannot take a channel meant for music.
  Mix_ReserveChannels(RESERVED);
  std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend(log));
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // The device may open with another rate, format or channel count than asked for, so the
  // conversion follows what it reports. If the query fails, s16_ stays false and clips go through
  // the WAV path.
  if (Mix_QuerySpec(&rate, &format, &channels) && rate > 0 && channels > 0) {
    backend->rate_ = rate;
    backend->channels_ = channels;
    backend->s16_ = format == AUDIO_S16SYS;
  }
  // The bus must exist before PostMix is registered, because the device's thread may call it at
  // once and uses bus_ unchecked.
  backend->bus_ = std::make_unique<MasterBus>(backend->rate_);
  if (format == AUDIO_S16SYS || format == AUDIO_F32SYS) Mix_SetPostMix(&SdlMixerBackend::PostMix, backend.get());
  else log.Warning("the sound device's sample format has no master stage; playing at the mix's own level");
  return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
  // The order matters: the worker still uses jobs_, so it is joined first, which waits for every
  // requested piece. The callback is then removed before bus_ goes, and the channels are halted
  // before the chunks they play are freed.
  if (worker_.joinable()) worker_.join();
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [clip, prepared] : chunks_)
    if (prepared.chunk) Mix_FreeChunk(prepared.chunk);  // a quick-loaded chunk leaves its samples to us
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::Prepare(const AudioClip& clip) {
  ChunkOf(clip);
  return true;  // whatever happened, the chunk (or its absence) is final
}

std::vector<int16_t> SdlMixerBackend::ToDevice(const std::vector<float>& samples, int sampleRate) const {
  // Resampled linearly to the device's rate and copied to each channel.
  std::vector<int16_t> pcm;
  const size_t in = samples.size();
  if (in == 0 || sampleRate <= 0) return pcm;
  // Input samples advanced per output sample. From 22050 to 44100 Hz it is 0.5, so 100 samples
  // become 200; output 3 reads at 1.5, halfway between samples 1 and 2. Output 199 reads at 99.5,
  // past the last pair, and repeats sample 99.
  const double step = static_cast<double>(sampleRate) / rate_;
  const size_t out = static_cast<size_t>(std::ceil(in / step));
  pcm.resize(out * static_cast<size_t>(channels_));
  for (size_t i = 0; i < out; ++i) {
    const double at = i * step;
    const size_t j = std::min(static_cast<size_t>(at), in - 1);
    const double f = at - j;
    const double x = samples[j] + (j + 1 < in ? (samples[j + 1] - samples[j]) * f : 0.0);
    const auto v = static_cast<int16_t>(std::lround(std::clamp(x, -1.0, 1.0) * 32767));
    for (int c = 0; c < channels_; ++c) pcm[i * static_cast<size_t>(channels_) + static_cast<size_t>(c)] = v;
  }
  return pcm;
}

bool SdlMixerBackend::PrepareLater(const AudioClip& clip, const SoundRecipe& recipe) {
  // The background path yields 16-bit samples only, so for another format the caller must render
  // the clip now.
  if (!s16_) return false;
  std::lock_guard<std::mutex> lock(jobsMutex_);
  jobs_.push_back(std::make_unique<Job>(Job{&clip, recipe, {}, false, false, false}));
  return true;
}

// Made when first played, not before: a run that never plays a piece never
// holds it.
void SdlMixerBackend::Request(const AudioClip& clip) {
  std::unique_lock<std::mutex> lock(jobsMutex_);
  for (auto& job : jobs_)
    if (job->clip == &clip) job->requested = true;
  // The worker clears working_ under this same lock when it finds nothing left. So either it is
  // still running and will see the new request, or the flag is already false and a new thread is
  // started.
  if (working_) return;
#ifdef __EMSCRIPTEN__
  return;  // no threads in a page: made a slice a frame (WorkSlice)
#endif
  // The old thread has finished its loop and needs the lock no more, so joining it here cannot
  // deadlock. Assigning over a thread that is still joinable would end the program.
  if (worker_.joinable()) worker_.join();
  working_ = true;
  worker_ = std::thread([this] { Work(); });
}

// The pieces asked for, one after another, until none is left waiting.
void SdlMixerBackend::Work() {
#ifdef __linux__
  // Below the frames: on one core the first frame must not wait for music.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
#endif
  for (;;) {
    Job* job = nullptr;
    {
      std::lock_guard<std::mutex> lock(jobsMutex_);
      for (auto& j : jobs_)
        if (j->requested && !j->taken) {
          // The pointer outlives the lock: entries are never removed from jobs_, and each Job
          // stays at its own address when the list grows.
          job = j.get();
          break;
        }
      if (!job) {
        working_ = false;
        return;
      }
      job->taken = true;
    }
    // Rendered without the lock, so the game's thread can ask about clips meanwhile without
    // waiting for a whole piece.
    std::vector<int16_t> pcm = ToDevice(SoundSynthesizer::Render(job->recipe).samples, job->recipe.sampleRate);
    std::lock_guard<std::mutex> lock(jobsMutex_);
    job->pcm = std::move(pcm);
    job->done = true;
  }
}

#ifdef __EMSCRIPTEN__
// A few milliseconds of the pieces asked for each frame, so that no frame
// waits for a whole piece (one took 80 to 115 ms: entering a level stalled).
void SdlMixerBackend::WorkSlice() {
  constexpr double SLICE_MS = 4;
  constexpr long SLICE_SAMPLES = 4096;
  const double until = emscripten_get_now() + SLICE_MS;
  for (auto& job : jobs_) {
    if (!job->requested || job->done) continue;
    // The half-made piece stays in the job between frames, and the next slice goes on from there.
    // No lock is needed, as Request starts no thread on this platform.
    if (!job->making) job->making = std::make_unique<SoundSynthesizer::Job>(job->recipe);
    while (!job->making->Step(SLICE_SAMPLES))
      if (emscripten_get_now() >= until) return;
    job->pcm = ToDevice(job->making->Take().samples, job->recipe.sampleRate);
    job->making.reset();
    job->done = true;
    if (emscripten_get_now() >= until) return;
  }
}
#endif

// Tells the two meanings of a null chunk apart: still to be made, or failed for good. A job leaves
// this search once ChunkOf has claimed its samples.
bool SdlMixerBackend::Pending(const AudioClip& clip) {
  std::lock_guard<std::mutex> lock(jobsMutex_);
  for (auto& job : jobs_)
    if (job->clip == &clip) return true;
  return false;
}

Mix_Chunk* SdlMixerBackend::ChunkOf(const AudioClip& clip) {
  auto it = chunks_.find(&clip);
  // A null chunk is cached too, so a clip that failed is neither converted nor warned about again.
  if (it != chunks_.end()) return it->second.chunk;
  {
    std::lock_guard<std::mutex> lock(jobsMutex_);
    for (auto& job : jobs_)
      if (job->clip == &clip) {
        if (!job->done) return nullptr;  // not yet: asked again later
        Prepared& p = chunks_[&clip];
        p.pcm = std::move(job->pcm);
        // The chunk borrows p.pcm instead of copying it. That holds because map entries do not
        // move and the vector is not changed afterwards.
        p.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p.pcm.data()), static_cast<Uint32>(p.pcm.size() * 2));
        job->clip = nullptr;  // the worker keeps its place in the list; nobody asks for it again
        if (!p.chunk) log_.Warning("sound '" + clip.name + "' could not be prepared: " + Mix_GetError());
        return p.chunk;
      }
  }
  Prepared& p = chunks_[&clip];
  if (s16_ && !clip.samples.empty()) {
    p.pcm = ToDevice(clip.samples, clip.sampleRate);
    p.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p.pcm.data()), static_cast<Uint32>(p.pcm.size() * 2));
  } else {
    const auto wav = EncodeWav(clip);
    // The mixer converts into a buffer of its own, so wav may go at the end of the block; the
    // final 1 has it close the SDL_RWops.
    p.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  }
  if (!p.chunk) log_.Warning("sound '" + clip.name + "' could not be prepared: " + Mix_GetError());
  return p.chunk;
}

int SdlMixerBackend::FreeReservedChannel() const {
  // A waiting voice has nothing playing yet, so Mix_Playing alone would give its channel away. A
  // channel whose sound has ended counts as free even if nobody called Stop.
  for (int i = 0; i < RESERVED; ++i)
    if (!waiting_[i].clip && (!reservedBusy_[i] || !Mix_Playing(i))) return i;
  return -1;
}

void SdlMixerBackend::SetClock(double) {
#ifdef __EMSCRIPTEN__
  WorkSlice();
#endif
  for (int c = 0; c < RESERVED; ++c)
    if (const AudioClip* clip = waiting_[c].clip)
      if (Mix_Chunk* chunk = ChunkOf(*clip)) {
        // The volume was set on the channel by Start or a later SetVolume, so only the sound
        // itself is started here.
        Mix_PlayChannel(c, chunk, waiting_[c].loop ? -1 : 0);
        waiting_[c] = {};
      }
}

int SdlMixerBackend::Start(const AudioClip& clip, float volume, bool loop) {
  Mix_Chunk* chunk = ChunkOf(clip);
  int channel = FreeReservedChannel();
  if (!chunk) {
    // Still being made: the voice is kept and starts the frame it is ready.
    if (!Pending(clip) || channel < 0) return -1;
    Request(clip);
    Mix_Volume(channel, MixVolume(volume));
    waiting_[channel] = {&clip, loop};
    reservedBusy_[channel] = true;
    // 24 bits of serial and 6 of channel keep the id positive in an int. Serial 5 on channel 3
    // gives 5 * 64 + 3 = 323.
    lastSerial_ = (lastSerial_ + 1) & 0xffffff;
    serials_[channel] = lastSerial_;
    return (lastSerial_ << 6) | channel;
  }
  SDL_LockAudio();  // volume first, so no sample plays at the old one
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
  // With no reserved channel free, channel is -1 and the mixer picks an unreserved one. Its volume
  // can only be set once it is known, which the audio lock allows before any of it is mixed.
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
  // Takes the id apart again: 323 gives channel 3 and serial 5. If the channel has since been
  // given another serial, the result is -1 and the callers do nothing.
  return channel < CHANNELS && serials_[channel] == (voice >> 6) ? channel : -1;
}

void SdlMixerBackend::SetVolume(int voice, float volume) {
  if (int c = Channel(voice); c >= 0) Mix_Volume(c, MixVolume(volume));
}

void SdlMixerBackend::Stop(int voice) {
  const int c = Channel(voice);
  if (c < 0) return;
  // Without this, SetClock would still start the stopped voice once its clip was ready.
  if (c < RESERVED) waiting_[c] = {};
  Mix_HaltChannel(c);
  serials_[c] = 0;
  if (c < RESERVED) reservedBusy_[c] = false;
}

bool SdlMixerBackend::IsPlaying(int voice) const {
  const int c = Channel(voice);
  // A voice waiting for its clip counts as playing, so its source does not take it for finished.
  return c >= 0 && ((c < RESERVED && waiting_[c].clip) || Mix_Playing(c));
}

bool SdlMixerBackend::PlayOneShot(const AudioClip& clip, float volume) {
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return false;
  SDL_LockAudio();
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
  SDL_UnlockAudio();
  // Otherwise the id of an earlier voice that ended on this channel would still match, and its
  // source could change or stop the one-shot.
  if (channel >= 0) serials_[channel] = 0;  // no source owns it any more
  if (channel < 0 && !warnedFull_) {
    warnedFull_ = true;
    log_.Warning("all sound channels busy; a one-shot was dropped");
  }
  return channel >= 0;
}

}  // namespace engine
