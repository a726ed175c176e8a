#pragma once
#include "engine/Audio/AudioSource.hpp"
#include "engine/Core/Handle.hpp"
#include "engine/Core/Routine.hpp"

// A linear volume ramp, run as a timed routine by whoever starts it.
class FadeAudioSource {
 public:
  // Ramps the player's volume from where it is to `targetVolume` over
  // `duration` seconds of game time; the first step is written at once.
  static engine::Routine StartFade(engine::Ref<engine::AudioSource> audioSource, float duration, float targetVolume);
};
