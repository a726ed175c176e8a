#pragma once
#include "engine/Audio/AudioClip.hpp"
#include "engine/Core/ComponentDescription.hpp"

namespace engine {

// An audio player on an object: a current clip with a volume (0 to 1) that
// can loop, and overlapping one-shots scaled by a volume that never cut each
// other off. A source marked `music` reports clip changes and settled
// volumes to the trace.
class AudioSource : public Component {
  WARPLING_COMPONENT(AudioSource)
 public:
  AudioClipRef GetClip() const { return clip; }
  void SetClip(AudioClipRef c);  // stops the old clip
  void Play();                   // the current clip from its start
  void Stop();
  bool IsPlaying() const;
  void PlayOneShot(AudioClipRef c, float volumeScale = 1.0f);
  // The operation "PlayOneShot" for animation events and buttons: a clip by
  // name at full scale (an unknown name is logged).
  void PlayOneShotByName(std::string clipName);
  float GetVolume() const { return volume; }
  void SetVolume(float v);
  bool GetLoop() const { return loop; }
  void SetLoop(bool l) { loop = l; }
  bool IsMusic() const { return music; }

  void OnStart() override;
  void OnDisable() override;
  void OnAttach() override;
  void OnDetach() override;

 private:
  AudioClipRef clip;
  float volume = 1;
  bool loop = false;
  bool playOnStart = false;
  bool music = false;
  friend class AudioModuleAccess;
  void TraceMusic();
  void TraceClipIfChanged();
  const AudioClip* tracedClip_ = nullptr;  // the clip the trace last heard of
  int voice_ = -1;                         // the backend's voice of the current clip
  bool volumeChanged_ = false;             // this frame (music sources)
  bool volumeMoving_ = false;              // changed last frame, not yet reported
};

}  // namespace engine
