/*
 * Times whole engine frames over a scene full of animated objects. The benchmark writes its own
 * controller and scene as JSON into a new temporary folder, which the engine then uses as its
 * assets. One frame runs before the timed loop, and the folder goes last.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/Animation/Animator.hpp"
#include "engine/Engine.hpp"

namespace {

// 500 animated objects, each with a looping clip that moves, scales and
// fires an event every loop: the cost of the animation pass of one frame.
void BM_Animate500(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "warpling-bench-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
  const std::filesystem::path dir = mkdtemp(pattern.data());
  std::filesystem::create_directories(dir / "animations");
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "animations" / "Bob.json") << R"({"defaultState": "Bob", "states": {"Bob": {
      "length": 0.5, "loop": true, "events": [{"time": 0.25, "operation": "Nothing"}],
      "tracks": [{"property": "position", "keys": [[0, [0, 0]], [0.25, [0, 1]], [0.5, [0, 0]]]},
                 {"property": "scale", "keys": [[0, [1, 1]], [0.5, [2, 2]]]}]}}})";
  std::string objects;
  // JSON allows no trailing comma, so each object but the first writes one before itself.
  for (int i = 0; i < 500; ++i)
    objects += std::string(i ? "," : "") + R"({"name": "O)" + std::to_string(i) +
               R"(", "components": [{"type": "Animator", "controller": "Bob"}]})";
  std::ofstream(dir / "scenes" / "Many.json") << R"({"objects": [)" + objects + "]}";
  {
    // Lives in its own block so that the engine is gone before its asset folder is deleted.
    engine::Engine e(engine::EngineOptions{.assetsDir = dir});
    e.GetScenes().LoadScene("Many");
    e.RunFrame(1.0 / 60);
    for (auto _ : state) e.RunFrame(1.0 / 60);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Animate500)->Unit(benchmark::kMicrosecond);

}  // namespace
