#pragma once
// One engine for all the inputs of a run, over a throw-away copy of the
// game's assets: building an engine (its sprites, sounds and modules) took
// most of each input's time. Between inputs it goes back to a scene of one
// object, with nothing kept across loads and no template remembered, so
// that each input starts as in a fresh engine.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzEntries.hpp"
#include "engine/Core/Assets.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Core/Log.hpp"

namespace fuzzing {

void SetAssetsSource(const std::string& assetsDir);
const std::string& AssetsSource();

inline void WriteFuzzFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class FuzzEngine {
 public:
  static FuzzEngine& Get() {
    static FuzzEngine instance;
    return instance;
  }
  const std::filesystem::path& Root() const { return root_; }
  engine::Engine& E() { return *engine_; }

  // Back to the base scene, ready for the next input.
  void Reset() {
    engine::Engine& e = *engine_;
    for (auto* o : e.PersistentScene().RootObjects()) e.Destroy(o);
    e.GetTime().SetTimeScale(1);
    e.GetScenes().LoadScene("Base");
    e.RunFrame(1.0 / 60);  // removals happen at the end of a frame
    e.GetAssets().ForgetTemplates();
    e.GetRandom().Seed(0);
  }

 private:
  FuzzEngine() {
    namespace fs = std::filesystem;
    root_ = ScratchRoot() / ("warpling-fuzz-assets-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "scenes");
    const fs::path source = AssetsSource().empty() ? fs::path(WARPLING_SOURCE_DIR "/assets") : fs::path(AssetsSource());
    for (const char* dir : {"templates", "sprites", "animations"})
      if (fs::is_directory(source / dir)) fs::copy(source / dir, root_ / dir, fs::copy_options::recursive);
    // Every sound by its name, as a blip: scenes name their sounds and the
    // loader checks the names; the SoundRecipe target covers the synthesiser.
    fs::create_directories(root_ / "sounds");
    std::error_code ec;
    for (auto& e : fs::directory_iterator(source / "sounds", ec))
      if (e.path().extension() == ".json")
        WriteFuzzFile(root_ / "sounds" / e.path().filename(),
                      R"({"sampleRate": 8000, "voices": [{"wave": "sine", "duration": 0.01, "frequency": 440}]})");
    nlohmann::json project = nlohmann::json::parse(std::ifstream(source / "project.json"));
    project.erase("startScene");
    WriteFuzzFile(root_ / "project.json", project.dump());
    WriteFuzzFile(root_ / "templates/FuzzCrate.json", R"({"name": "Crate", "tag": "Object", "layer": "Ground",
      "components": [{"type": "Rigidbody"}, {"type": "BoxCollider", "size": [1, 1]}],
      "children": [{"name": "Lid", "position": [0, 0.5]}]})");
    WriteFuzzFile(root_ / "templates/FuzzPair.json", R"({"name": "Pair", "children": [
      {"template": "FuzzCrate", "name": "Left", "position": [-1, 0]},
      {"template": "FuzzCrate", "name": "Right", "position": [1, 0], "overrides": {"Lid": {"active": false}}}]})");
    // Files the inputs overwrite; they must exist for the engine's lists.
    WriteFuzzFile(root_ / "templates/Fuzzed.json", R"({"name": "Fuzzed"})");
    WriteFuzzFile(root_ / "scenes/Fuzz.json", R"({"objects": []})");
    WriteFuzzFile(root_ / "scenes/Base.json", R"({"objects": [{"name": "Keeper", "tag": "MainCamera"}]})");
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.assetsDir = root_});
    engine_->GetLog().SetEchoToStderr(false);
    engine_->GetLog().AddSink([](engine::LogLevel, const std::string&) {});
    Reset();
  }
  ~FuzzEngine() {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::filesystem::path root_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace fuzzing
