#include "Audios/FadeAudioSource.hpp"

#include <algorithm>

#include "engine/Core/Engine.hpp"

engine::Routine FadeAudioSource::StartFade(engine::Ref<engine::AudioSource> audioSource, float duration,
                                           float targetVolume) {
  float elapsed = 0;
  const float start = audioSource->GetVolume();
  while (elapsed < duration) {
    // The player may go with its object while a fade is under way.
    if (!audioSource) co_return;
    elapsed += audioSource->GetTime().DeltaTime();
    audioSource->SetVolume(start + (targetVolume - start) * std::clamp(elapsed / duration, 0.0f, 1.0f));
    co_await engine::NextFrame();
  }
}
