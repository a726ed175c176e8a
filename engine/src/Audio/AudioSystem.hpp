#pragma once
// Engine-private: the sound module. Synthesises every recipe in
// assets/sounds/ when the engine starts, owns the backend, records what
// plays, and reports music sources' settled volumes to the trace.
#include <map>
#include <memory>
#include <vector>

#include "AudioBackend.hpp"
#include "SoundRecipe.hpp"
#include "engine/Audio/AudioModule.hpp"

namespace engine {

class AudioSystem : public AudioModule {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  AudioClipRef FindClip(const std::string& name) const override;
  void Synthesise(const AudioClipRef& clip) override;
  const std::vector<Played>& History() const override { return history_; }
  void ClearHistory() override { history_.clear(); }
  std::vector<std::string> ClipNames() const;
  bool IsSilent() const { return silent_; }

  void BeginFrame() override;
  void EndFrame() override;

  // AudioSource side.
  AudioBackend& Backend() { return *backend_; }
  void Record(const AudioClipRef& clip, float volume, bool oneShot);
  void AddSource(AudioSource* source);
  void RemoveSource(AudioSource* source);

 private:
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
  std::map<const AudioClip*, SoundRecipe> unheard_;  // silent runs' music, made only when asked for
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Played> history_;
  std::vector<AudioSource*> sources_;
  bool silent_ = true;
};

}  // namespace engine
