/*
 * Turns the recipes in the sounds folder into named clips at start-up, then serves sources and
 * one-shots while the engine runs. The constructor picks the backend first, because each clip is
 * handed to it as soon as it is made. Looping music takes another path: a real device may make it
 * later, and a silent run keeps only the recipe until Synthesise is called. Each frame, BeginFrame
 * passes the time to the backend and EndFrame lets the registered sources report settled music
 * volumes.
 */
#include "AudioSystem.hpp"

#include <algorithm>
#include <cmath>
#include <regex>

#include "AudioModuleAccess.hpp"
#include "Core/LoadContext.hpp"
#include "NullAudioBackend.hpp"
#include "SdlMixerBackend.hpp"
#include "SoundRecipe.hpp"
#include "SoundSynthesizer.hpp"
#include "engine/Audio/AudioSource.hpp"
#include "engine/Core/Engine.hpp"

namespace engine {

AudioModule& AudioModule::Of(Engine& engine) { return engine.GetModule<AudioModule>(); }

AudioSystem::AudioSystem(Engine& engine) : AudioModule(engine) {
  // The device first: each sound goes to it as soon as it is made, in the
  // device's own format, and its first copy is dropped at once.
  if (!engine.Options().headless) {
    if (auto sdl = SdlMixerBackend::Open(engine.GetLog())) {
      backend_ = std::move(sdl);
      silent_ = false;
    }
  }
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
  {
    static const std::regex NAME("[A-Za-z0-9_]+");
    const auto files = ListAssetFolder(engine.Options().assetsDir / "sounds", "sounds", ".json");
    double samples = 0, work = 0;  // of every recipe so far
    for (auto& file : files) {
      const std::string name = file.stem().string();
      const std::string label = "sounds/" + file.filename().string();
      if (!std::regex_match(name, NAME)) throw LoadError(label + ": a sound's name is letters, digits and _");
      const SoundRecipe recipe = SoundRecipe::Load(file, name, label);
      samples += recipe.Samples();
      work += recipe.VoiceSamples();
      // Both sums are checked before this recipe is rendered, so an oversized sound fails without
      // first costing its time and memory.
      if (samples > SoundRecipe::MAX_TOTAL_SAMPLES || work > SoundRecipe::MAX_TOTAL_VOICE_SAMPLES)
        throw LoadError(label + ": with the sounds before it, more than the " +
                        std::to_string(static_cast<long>(SoundRecipe::MAX_TOTAL_SAMPLES)) + " samples (or " +
                        std::to_string(static_cast<long>(SoundRecipe::MAX_TOTAL_VOICE_SAMPLES)) +
                        " samples of voices) all sounds together may have");
      auto clip = std::make_unique<AudioClip>();
      clip->name = name;
      clip->sampleRate = recipe.sampleRate;
      clip->frames = static_cast<size_t>(std::ceil(recipe.length * recipe.sampleRate));
      // Music (a loop) is not needed for the first frame. Silent, nothing
      // ever hears it: it is made only if its samples are asked for.
      if (recipe.loop && silent_) {
        // Keyed by the clip's address, which stays the same when the unique_ptr moves into clips_
        // below.
        unheard_.emplace(clip.get(), recipe);
      } else if (!recipe.loop || !backend_->PrepareLater(*clip, recipe)) {
        *clip = SoundSynthesizer::Render(recipe);
        // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
        if (backend_->Prepare(*clip)) std::vector<float>().swap(clip->samples);
      }
      clips_[name] = std::move(clip);
    }
  }
}

AudioSystem::~AudioSystem() = default;

// Fills the clip in place, so references already handed out see the samples. The recipe is then
// dropped, which makes a second call do nothing.
void AudioSystem::Synthesise(const AudioClipRef& clip) {
  auto it = unheard_.find(clip.clip);
  if (it == unheard_.end()) return;
  *clips_.at(it->second.name) = SoundSynthesizer::Render(it->second);
  unheard_.erase(it);
}

AudioClipRef AudioSystem::FindClip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? AudioClipRef{} : AudioClipRef{it->second.get()};
}

std::vector<std::string> AudioSystem::ClipNames() const {
  std::vector<std::string> out;
  for (auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

// Also the backend's once-a-frame tick: the SDL one ignores the time but starts voices whose clips
// have become ready.
void AudioSystem::BeginFrame() { backend_->SetClock(GetEngine().GetTime().TimeSinceStart()); }

// A volume changed in one frame and left alone in the next is traced at the end of that next
// frame, so a long fade gives one line.
void AudioSystem::EndFrame() {
  for (AudioSource* s : sources_) AudioModuleAccess::SettleMusic(*s);
}

void AudioSystem::Record(const AudioClipRef& clip, float volume, bool oneShot) {
  // The oldest half goes at once, so that keeping the bound costs little.
  if (history_.size() >= HISTORY_LIMIT)
    history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(HISTORY_LIMIT / 2));
  history_.push_back({clip.Name(), volume, oneShot, GetEngine().GetTime().TimeSinceStart()});
  if (oneShot && clip) GetEngine().GetTrace().Sfx(clip.Name(), volume);
}

void AudioSystem::AddSource(AudioSource* source) { sources_.push_back(source); }

void AudioSystem::RemoveSource(AudioSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

WARPLING_MODULE(AudioSystem, 400)

}  // namespace engine
