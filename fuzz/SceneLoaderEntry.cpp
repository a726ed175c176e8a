// Fuzzes the scene and template loader: the input is a scene file (and,
// after a "----" line, the template "Fuzzed"), loaded over a running scene.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "FuzzEntries.hpp"
#include "engine/Core/Engine.hpp"

namespace fuzzing {

namespace fs = std::filesystem;

namespace {

std::string assetsSource;

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A copy of the game's templates, sprites, animations and short sounds
// beside two templates of our own, so inputs can reach real components.
class FuzzAssets {
 public:
  FuzzAssets() {
    root_ = fs::temp_directory_path() / ("warpling-fuzz-assets-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "scenes");
    const fs::path source = assetsSource.empty() ? fs::path(WARPLING_SOURCE_DIR "/assets") : fs::path(assetsSource);
    for (const char* dir : {"templates", "sprites", "animations"})
      if (fs::is_directory(source / dir)) fs::copy(source / dir, root_ / dir, fs::copy_options::recursive);
    // Every sound by its name, as a blip: scenes name their sounds and the
    // loader checks the names, but synthesising the real ones (the music
    // above all) took most of each input's time.
    fs::create_directories(root_ / "sounds");
    std::error_code ec;
    for (auto& e : fs::directory_iterator(source / "sounds", ec))
      if (e.path().extension() == ".json")
        WriteFile(root_ / "sounds" / e.path().filename(),
                  R"({"sampleRate": 8000, "voices": [{"wave": "sine", "duration": 0.01, "frequency": 440}]})");
    nlohmann::json project = nlohmann::json::parse(std::ifstream(source / "project.json"));
    project.erase("startScene");
    WriteFile(root_ / "project.json", project.dump());
    WriteFile(root_ / "templates/FuzzCrate.json", R"({"name": "Crate", "tag": "Object", "layer": "Ground",
      "components": [{"type": "Rigidbody"}, {"type": "BoxCollider", "size": [1, 1]}],
      "children": [{"name": "Lid", "position": [0, 0.5]}]})");
    WriteFile(root_ / "templates/FuzzPair.json", R"({"name": "Pair", "children": [
      {"template": "FuzzCrate", "name": "Left", "position": [-1, 0]},
      {"template": "FuzzCrate", "name": "Right", "position": [1, 0], "overrides": {"Lid": {"active": false}}}]})");
    WriteFile(root_ / "scenes/Base.json", R"({"objects": [{"name": "Keeper", "tag": "MainCamera"}]})");
  }
  ~FuzzAssets() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
};

FuzzAssets& Assets() {
  static FuzzAssets assets;
  return assets;
}

constexpr const char* DEFAULT_TEMPLATE = R"({"name": "Fuzzed", "components": [{"type": "BoxCollider"}]})";

}  // namespace

void SetAssetsSource(const std::string& assetsDir) { assetsSource = assetsDir; }

std::string SceneLoaderInput(const std::string& input) {
  const FuzzAssets& assets = Assets();
  const auto split = input.find("\n----\n");
  WriteFile(assets.Root() / "scenes/Fuzz.json", input.substr(0, split));
  WriteFile(assets.Root() / "templates/Fuzzed.json", split == std::string::npos ? DEFAULT_TEMPLATE : input.substr(split + 6));

  std::string error;
  try {
    engine::Engine engine(engine::EngineOptions{.assetsDir = assets.Root()});
    engine.GetLog().SetEchoToStderr(false);
    engine.GetLog().AddSink([](engine::LogLevel, const std::string&) {});
    engine.GetScenes().LoadScene("Base");
    try {
      engine.GetScenes().LoadScene("Fuzz");
    } catch (const engine::LoadError& e) {
      error = e.what();
      if (error.find(".json") == std::string::npos)
        throw BrokenInvariant("a load error that names no file: " + error);
      // The running scene goes on.
      if (engine.GetScenes().ActiveSceneName() != "Base" || !engine.FindWithTag("MainCamera"))
        throw BrokenInvariant("a refused scene replaced the running one: " + error);
    }
    for (int frame = 0; frame < 3; ++frame) engine.RunFrame(1.0 / 60);
  } catch (const BrokenInvariant&) {
    throw;
  } catch (const std::exception& e) {
    throw BrokenInvariant(std::string("unclear error escaped the loader: ") + e.what());
  }
  return error;
}

}  // namespace fuzzing
