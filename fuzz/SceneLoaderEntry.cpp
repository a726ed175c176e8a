// Fuzzes the scene and template loader: the input is a scene file (and,
// after a "----" line, the template "Fuzzed"), loaded over a running scene.
#include <string>

#include "FuzzEngine.hpp"
#include "FuzzEntries.hpp"

namespace fuzzing {

namespace {
std::string assetsSource;
constexpr const char* DEFAULT_TEMPLATE = R"({"name": "Fuzzed", "components": [{"type": "BoxCollider"}]})";
}  // namespace

void SetAssetsSource(const std::string& assetsDir) { assetsSource = assetsDir; }
const std::string& AssetsSource() { return assetsSource; }

// Loads what is in scenes/Fuzz.json (or `sceneFile`) over the base scene and
// runs a few frames; returns the load error, if any.
std::string LoadOverBase(const std::string& sceneFile) {
  FuzzEngine& fuzz = FuzzEngine::Get();
  engine::Engine& engine = fuzz.E();
  std::string error;
  try {
    try {
      if (sceneFile.empty()) engine.GetScenes().LoadScene("Fuzz");
      else engine.GetScenes().LoadSceneFile(sceneFile);
    } catch (const engine::LoadError& e) {
      error = e.what();
      if (error.find(".json") == std::string::npos && error.find(".tmj") == std::string::npos)
        throw BrokenInvariant("a load error that names no file: " + error);
      // The running scene goes on.
      if (engine.GetScenes().ActiveSceneName() != "Base" || !engine.FindWithTag("MainCamera"))
        throw BrokenInvariant("a refused scene replaced the running one: " + error);
    }
    for (int frame = 0; frame < 3; ++frame) engine.RunFrame(1.0 / 60);
  } catch (const BrokenInvariant&) {
    fuzz.Reset();
    throw;
  } catch (const std::exception& e) {
    fuzz.Reset();
    throw BrokenInvariant(std::string("unclear error escaped the loader: ") + e.what());
  }
  fuzz.Reset();
  return error;
}

std::string SceneLoaderInput(const std::string& input) {
  const FuzzEngine& fuzz = FuzzEngine::Get();
  const auto split = input.find("\n----\n");
  WriteFuzzFile(fuzz.Root() / "scenes/Fuzz.json", input.substr(0, split));
  WriteFuzzFile(fuzz.Root() / "templates/Fuzzed.json",
                split == std::string::npos ? DEFAULT_TEMPLATE : input.substr(split + 6));
  return LoadOverBase("");
}

}  // namespace fuzzing
