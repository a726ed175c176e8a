/*
 * Turns a sound name read from data into a clip reference through the audio module, and gives a
 * reference's clip name back, empty when it has no clip.
 */
#include "engine/Audio/AudioClip.hpp"

#include "engine/Audio/AudioModule.hpp"
#include "engine/Core/Engine.hpp"

namespace engine {

const std::string& AudioClipRef::Name() const {
  static const std::string NONE;
  return clip ? clip->name : NONE;
}

void FieldCodec<AudioClipRef>::Read(const FieldReader& r, AudioClipRef& v) {
  if (r.IsNull()) {
    v = {};
    return;
  }
  const std::string name = r.String();
  auto* audio = r.GetEngine().FindModule<AudioModule>();
  // With no audio module loaded, each name given fails below.
  AudioClipRef found = audio ? audio->FindClip(name) : AudioClipRef{};
  if (!found) r.Fail("unknown sound '" + name + "' (no assets/sounds/" + name + ".json)");
  v = found;
}

}  // namespace engine
