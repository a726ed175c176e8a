// A tile map that merges into nothing: a checkerboard of N x N cells (every
// solid cell its own rectangle) built into the world and taken out again.
// Target: the 1000 x 1000 map (500,000 solid cells) in well under a second.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Core/Engine.hpp"
#include "engine/World/Tilemap.hpp"

using namespace engine;

namespace {
std::vector<std::string> Checkerboard(int n) {
  std::vector<std::string> rows(static_cast<size_t>(n), std::string(static_cast<size_t>(n), '.'));
  for (int r = 0; r < n; ++r)
    for (int c = (r & 1); c < n; c += 2) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = '#';
  return rows;
}
}  // namespace

static void BM_CheckerboardMapLoadAndLeave(benchmark::State& state) {
  const auto rows = Checkerboard(static_cast<int>(state.range(0)));
  EngineOptions o;
  o.assetsDir = WARPLING_SOURCE_DIR "/assets";
  Engine engine(o);
  for (auto _ : state) {
    auto* map = engine.CreateObject("Ground");
    map->AddComponent<Tilemap>()->SetRows(rows);
    engine.RunFrame(0.02);
    engine.Destroy(map);
    engine.RunFrame(0.02);
  }
}
BENCHMARK(BM_CheckerboardMapLoadAndLeave)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);
