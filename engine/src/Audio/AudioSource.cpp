/*
 * Plays a scene object's sound, either as its own voice, which can loop, change volume and be
 * stopped, or as one-shots that it keeps no hold of. The backend does the playing; voice_ holds
 * its id, or -1 when there is none. AudioSystem lists the source from OnAttach to OnDetach and
 * looks at its volume flags once a frame, so a music source's fades reach the trace after they
 * settle.
 */
#include "engine/Audio/AudioSource.hpp"

#include <algorithm>

#include "AudioSystem.hpp"
#include "engine/Core/Engine.hpp"

namespace engine {

namespace {
// The cast is unchecked: it relies on AudioSystem being the class registered as the audio module.
AudioSystem& System(Engine& engine) { return static_cast<AudioSystem&>(AudioModule::Of(engine)); }
}  // namespace

WARPLING_REGISTER(AudioSource) {
  d.Field("clip", &AudioSource::clip);
  d.Field("volume", &AudioSource::volume);
  d.Field("loop", &AudioSource::loop);
  d.Field("playOnStart", &AudioSource::playOnStart);
  d.Field("music", &AudioSource::music);
  d.Operation("Play", &AudioSource::Play);
  d.Operation("Stop", &AudioSource::Stop);
  d.Operation("PlayOneShot", &AudioSource::PlayOneShotByName);
}

void AudioSource::OnAttach() {
  volume = std::clamp(volume, 0.0f, 1.0f);  // a scene file may say anything
  System(GetEngine()).AddSource(this);
}

void AudioSource::OnDetach() {
  // Before leaving the list: a looping voice would otherwise play on with nobody holding its id.
  Stop();
  System(GetEngine()).RemoveSource(this);
}

void AudioSource::OnStart() {
  TraceClipIfChanged();
  if (playOnStart) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::SetClip(AudioClipRef c) {
  Stop();
  clip = c;
  TraceClipIfChanged();
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) return;
  AudioSystem& sys = System(GetEngine());
  Stop();
  // Recorded before the clip is tested, so playing without one still leaves a history entry.
  sys.Record(clip, volume, false);
  if (clip) voice_ = sys.Backend().Start(*clip.clip, volume, loop);
}

void AudioSource::Stop() {
  if (voice_ < 0) return;
  System(GetEngine()).Backend().Stop(voice_);
  voice_ = -1;
}

bool AudioSource::IsPlaying() const { return voice_ >= 0 && System(GetEngine()).Backend().IsPlaying(voice_); }

void AudioSource::PlayOneShot(AudioClipRef c, float volumeScale) {
  if (!IsActiveAndEnabled()) return;
  AudioSystem& sys = System(GetEngine());
  // Source volume 0.5 with a scale of 0.5 plays at 0.25; a scale of 3 counts as 1.
  const float v = volume * std::clamp(volumeScale, 0.0f, 1.0f);
  sys.Record(c, v, true);
  if (c) sys.Backend().PlayOneShot(*c.clip, v);
}

void AudioSource::PlayOneShotByName(std::string clipName) {
  const AudioClipRef c = AudioModule::Of(GetEngine()).FindClip(clipName);
  if (!c) {
    GetLog().Error("PlayOneShot on '" + GetSceneObject().GetName() + "': no sound named '" + clipName + "'");
    return;
  }
  PlayOneShot(c);
}

void AudioSource::SetVolume(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  if (v == volume) return;
  volume = v;
  if (voice_ >= 0) System(GetEngine()).Backend().SetVolume(voice_, volume);
  volumeChanged_ = true;
}

// A music line for each change of clip the trace has not heard of yet (a clip
// set before this source's first frame is reported once, not twice).
void AudioSource::TraceClipIfChanged() {
  if (!music || clip.clip == tracedClip_) return;
  tracedClip_ = clip.clip;
  TraceMusic();
}

void AudioSource::TraceMusic() {
  GetEngine().GetTrace().Music(clip ? std::optional<std::string>(clip.Name()) : std::nullopt, volume);
}

}  // namespace engine
