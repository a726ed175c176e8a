// Fuzzes the asset file loaders read at start-up or on first use: animation
// controllers, sound recipes, sprite files and Tiled maps.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "Animation/AnimatorControllerAsset.hpp"
#include "Audio/SoundRecipe.hpp"
#include "Audio/SoundSynthesizer.hpp"
#include "FuzzEngine.hpp"
#include "FuzzEntries.hpp"
#include "Render/SpriteFile.hpp"
#include "World/TiledMap.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Core/FieldReader.hpp"

namespace fuzzing {

namespace fs = std::filesystem;

namespace {

// Every refusal must be a LoadError naming the file; anything else is a fault.
template <typename F> std::string Refusal(const std::string& label, F&& load) {
  // Only a LoadError is turned into a returned message. Any other exception passes straight
  // through to the entry's caller, and so does the BrokenInvariant thrown inside the handler,
  // since a handler does not catch what it throws itself.
  try {
    load();
  } catch (const engine::LoadError& e) {
    const std::string m = e.what();
    // rfind from position 0 can match only at the very start, so the label must open the message;
    // a mention further on does not count. An empty message fails too, which leaves "" free to
    // mean accepted.
    if (m.rfind(label, 0) != 0) throw BrokenInvariant("an error that does not name the file: " + m);
    return m;
  }
  return "";
}

void Finite(double v, const char* what) {
  if (!std::isfinite(v)) throw BrokenInvariant(std::string("a non-finite ") + what + " was accepted");
}

// An engine over the game's sprites, so sprite tracks can name real pictures.
engine::Engine& SpriteEngine() {
  // Built on the first call and kept for the whole run. The process id in the folder's name keeps
  // fuzz processes running side by side apart, and the folder is emptied first in case an earlier
  // process had the same id.
  static std::unique_ptr<engine::Engine> engine;
  if (!engine) {
    const fs::path root = fs::temp_directory_path() / ("warpling-fuzz-sprites-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(fs::path(WARPLING_SOURCE_DIR "/assets/sprites"), root / "sprites", fs::copy_options::recursive);
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{.assetsDir = root, .dataDir = root});
    engine->GetLog().SetEchoToStderr(false);
  }
  return *engine;
}

}  // namespace

// The label is only a name for error messages: the text goes to Parse directly and no file is
// written. The checks below run on accepted controllers only.
std::string AnimatorControllerInput(const std::string& input) {
  const std::string label = "animations/Fuzz.json";
  engine::AnimatorControllerAsset a;
  const std::string error =
      Refusal(label, [&] { a = engine::AnimatorControllerAsset::Parse(SpriteEngine(), input, "Fuzz", label); });
  if (!error.empty()) return error;
  using Asset = engine::AnimatorControllerAsset;
  if (a.states.empty() || a.defaultState < 0 || a.defaultState >= static_cast<int>(a.states.size()))
    throw BrokenInvariant("no valid default state");
  for (auto& p : a.parameters) Finite(p.defaultFloat, "parameter default");
  for (auto& s : a.states) {
    // Written as negations so that NaN fails as well: every comparison with NaN is false. Infinity
    // gets past both tests and is caught by Finite. A speed of 0 is allowed.
    if (!(s.length > 0) || !(s.speed >= 0)) throw BrokenInvariant("a state without a length or with a negative speed");
    Finite(s.length, "length");
    Finite(s.speed, "speed");
    for (auto& t : s.tracks) {
      if (t.keys.empty()) throw BrokenInvariant("a track without keys");
      for (size_t i = 0; i < t.keys.size(); ++i) {
        const auto& k = t.keys[i];
        Finite(k.time, "key time");
        Finite(k.value.x, "key value");
        Finite(k.value.y, "key value");
        Finite(k.value.z, "key value");
        // Key times rise strictly: 0, 0.5, 0.5 is a fault. The i > 0 test must come first, as i -
        // 1 would wrap round for the first key.
        if (k.time < 0 || (i > 0 && !(k.time > t.keys[i - 1].time))) throw BrokenInvariant("keys out of order");
        if (t.property == Asset::Property::Opacity && (k.value.x < 0 || k.value.x > 1))
          throw BrokenInvariant("opacity outside 0..1");
      }
    }
    for (size_t i = 0; i < s.events.size(); ++i) {
      Finite(s.events[i].time, "event time");
      Finite(s.events[i].argument.f, "event argument");
      // Unlike keys, events may share a time: 0.2, 0.2 passes, 0.2, 0.1 does not.
      if (i > 0 && s.events[i].time < s.events[i - 1].time) throw BrokenInvariant("events out of order");
    }
  }
  for (auto& t : a.transitions) {
    // With three states, from may be -1 to 2 but to only 0 to 2: -1 is accepted as a source, never
    // as a target.
    if (t.from < -1 || t.from >= static_cast<int>(a.states.size()) || t.to < 0 ||
        t.to >= static_cast<int>(a.states.size()))
      throw BrokenInvariant("a transition to or from no state");
    if (t.exitTime) Finite(*t.exitTime, "exit time");
    for (auto& c : t.conditions) {
      // With no parameters the upper bound is 0, so a controller that has any condition fails
      // here.
      if (c.parameter < 0 || c.parameter >= static_cast<int>(a.parameters.size()))
        throw BrokenInvariant("a condition on no parameter");
      Finite(c.threshold, "threshold");
    }
  }
  return "";
}

std::string SoundRecipeInput(const std::string& input) {
  const std::string label = "sounds/Fuzz.json";
  engine::SoundRecipe r;
  const std::string error = Refusal(label, [&] { r = engine::SoundRecipe::Parse(input, "Fuzz", label); });
  if (!error.empty()) return error;
  if (r.voices.empty() || r.sampleRate < 8000 || r.sampleRate > 96000 || !(r.length > 0))
    throw BrokenInvariant("an accepted recipe without voices, rate or length");
  Finite(r.length, "length");
  using R = engine::SoundRecipe;
  if (r.length > R::MAX_LENGTH || r.Samples() > R::MAX_SAMPLES || r.voices.size() > R::MAX_VOICES ||
      r.VoiceSamples() > R::MAX_VOICE_SAMPLES)
    throw BrokenInvariant("an accepted recipe past the limits of length, samples, voices or work");
  for (auto& v : r.voices) {
    Finite(v.End(), "voice end");
    Finite(v.frequency, "frequency");
    Finite(v.frequencyEnd, "frequency");
    Finite(v.volume, "volume");
  }
  // Synthesis of a long clip takes too long for a fuzz run; short ones are checked whole.
  if (r.length * r.sampleRate <= 20000 && r.voices.size() <= 64) {
    // Length times rate is the number of samples: at 8000 a second clips of up to 2.5 seconds get
    // here, at 96000 only about 0.2 seconds.
    const engine::AudioClip clip = engine::SoundSynthesizer::Render(r);
    float peak = 0;
    for (float s : clip.samples) {
      // Must come before the peak is taken: std::max(peak, NaN) returns peak, so a NaN sample
      // would otherwise go unnoticed.
      if (!std::isfinite(s)) throw BrokenInvariant("a non-finite sample");
      peak = std::max(peak, std::fabs(s));
    }
    // The small factor leaves room for float rounding at the limit.
    if (peak > engine::SoundSynthesizer::PEAK_LIMIT * 1.0001f) throw BrokenInvariant("a clip louder than -1 dBFS");
  }
  return "";
}

std::string SpriteFileInput(const std::string& input) {
  const std::string label = "sprites/Fuzz.txt";
  engine::SpriteAsset s;
  engine::SpriteBorder border;
  const std::string error = Refusal(label, [&] { s = engine::SpriteFile::Parse(input, "Fuzz", label, &border); });
  if (!error.empty()) return error;
  // One rgba entry per pixel, so 4 by 3 needs 12. Both sides are widened before multiplying, so
  // that a large picture does not overflow int.
  if (s.width <= 0 || s.height <= 0 || s.rgba.size() != static_cast<size_t>(s.width) * static_cast<size_t>(s.height))
    throw BrokenInvariant("the pixels do not fill the picture");
  Finite(s.pixelsPerUnit, "pixelsPerUnit");
  Finite(s.pivot.x, "pivot");
  Finite(s.pivot.y, "pivot");
  // Finite parts can still give an infinite quotient, as when pixelsPerUnit is 0.
  Finite(s.width / s.pixelsPerUnit, "world width");
  // Opposite borders may meet but not overlap: in a width of 16, left 8 and right 8 pass, 9 and 8
  // do not.
  if (border.left < 0 || border.bottom < 0 || border.right < 0 || border.top < 0 ||
      border.left + border.right > s.width || border.bottom + border.top > s.height)
    throw BrokenInvariant("a border outside the picture");
  return "";
}

std::string TiledMapInput(const std::string& input) {
  const std::string label = "levels/Fuzz.tmj";
  // With exceptions turned off, broken JSON comes back as a discarded value and counts as an
  // ordinary refusal.
  const nlohmann::json map = nlohmann::json::parse(input, nullptr, false);
  if (map.is_discarded()) return label + ": not valid JSON";
  nlohmann::json scene;
  const std::string error = Refusal(label, [&] { scene = engine::TiledMap::ToScene(map, label); });
  if (!error.empty()) return error;
  // What was read from a map goes back into one, and reads the same again.
  nlohmann::json again;
  // A refusal here is a fault, not a result, because this scene was already accepted once.
  // FromScene runs inside the same call, so its LoadErrors must start with the label too.
  const std::string back =
      Refusal(label, [&] { again = engine::TiledMap::ToScene(engine::TiledMap::FromScene(scene, label), label); });
  if (!back.empty()) throw BrokenInvariant("a scene read from a map cannot be written back: " + back);
  if (again != scene)
    throw BrokenInvariant("the scene changed on its way through a map: " + scene.dump() + " vs " + again.dump());
  // And the game plays it, as with --scene-file: built and run a few frames.
  const auto file = FuzzEngine::Get().Root() / "levels/Fuzz.tmj";
  // The original input is played, not the map written back. A load error at this stage is still an
  // ordinary refusal, and LoadOverBase resets the shared engine afterwards.
  WriteFuzzFile(file, input);
  return LoadOverBase(file.string());
}

}  // namespace fuzzing
