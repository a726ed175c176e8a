#pragma once
// The fuzz targets' entry functions, shared by the libFuzzer programs (clang,
// sanitizers) and the corpus replay in the unit tests (g++).
//
// Each takes one input and returns "" when it was accepted or the clear error
// the game gave for it. A broken promise (an unclear exception, a lost value,
// a file left unreadable) throws BrokenInvariant.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace fuzzing {

class BrokenInvariant : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A scene file (and, after a line "----", a template file named "Fuzzed")
// loaded into an engine over a throw-away assets folder, then run a few frames.
std::string SceneLoaderInput(const std::string& input);
// The settings file as found on start-up, then one save and a reload.
std::string SettingsFileInput(const std::string& input);
// The headless runner's input script: parsed, then applied frame by frame.
std::string InputScriptInput(const std::string& input);
// The collectible record: the conversions, and the record as read back from
// the settings store by DataService, then one pickup saved.
std::string CollectibleRecordInput(const std::string& input);

// An animation controller file, parsed over the game's sprites.
std::string AnimatorControllerInput(const std::string& input);
// A sound recipe, parsed and (when short) synthesised.
std::string SoundRecipeInput(const std::string& input);
// A particle system's description (one component of a scene's object),
// loaded, played again now and then and drawn for a few seconds.
std::string ParticleSystemInput(const std::string& input);
// A sprite file with its header, palette and pixel rows.
std::string SpriteFileInput(const std::string& input);
// A Tiled map read as a level scene, then written back and read again, and
// played as the game plays a map given to it.
std::string TiledMapInput(const std::string& input);
// Loads scenes/Fuzz.json (or the scene file given) over the shared engine's
// base scene and runs a few frames; the clear load error, if any.
std::string LoadOverBase(const std::string& sceneFile);

// Where a target keeps its throw-away files. Every save is flushed to the
// disk; on a memory file system that costs nothing.
inline std::filesystem::path ScratchRoot() {
  std::error_code ec;
  return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                       : std::filesystem::temp_directory_path();
}

// Where the game's assets are (for templates and sprites the scenes use).
void SetAssetsSource(const std::string& assetsDir);

}  // namespace fuzzing
