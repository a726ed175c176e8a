// The cost of the object model itself: a frame over many objects with a
// trivial frame callback, and the load of a large scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.hpp"

using namespace engine;

namespace {

class Spinner : public Component {
  WARPLING_COMPONENT(Spinner)
 public:
  float angle = 0;
  void OnUpdate() override { angle += GetTime().DeltaTime(); }
};

}  // namespace

// The names given here are the ones scene files use: the "Spinner" entries written below set angle
// to 1.5 through this field.
WARPLING_REGISTER(Spinner) { d.Field("angle", &Spinner::angle); }

static void BM_FrameOver2000Objects(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 2000; ++i) engine.CreateObject("o")->AddComponent<Spinner>();
  // Run once untimed, to keep first-frame work out of the measure.
  engine.RunFrame(1.0 / 60);
  for (auto _ : state) engine.RunFrame(1.0 / 60);
  // The rate counts 2000 objects per iteration, and kInvert turns objects per second into seconds
  // per object: a frame of 100 microseconds gives 50 ns.
  state.counters["ns_per_object"] =
      benchmark::Counter(2000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOver2000Objects);

static void BM_LoadSceneOf1000Objects(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "warpling-bench-scene";
  std::filesystem::create_directories(dir / "scenes");
  {
    // The stream's block ends before the engine is made, which closes the file and puts all of its
    // text on disk before LoadScene reads it.
    std::ofstream out(dir / "scenes/Big.json");
    out << "{\"objects\": [";
    for (int i = 0; i < 1000; ++i)
      out << (i ? "," : "") << "{\"name\": \"o" << i << "\", \"position\": [" << i
          << ", 1], \"components\": [{\"type\": \"Spinner\", \"angle\": 1.5}]}";
    out << "]}";
  }
  Engine engine(EngineOptions{.assetsDir = dir});
  for (auto _ : state) engine.GetScenes().LoadScene("Big");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadSceneOf1000Objects)->Unit(benchmark::kMillisecond);
