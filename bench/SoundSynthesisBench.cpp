#include <benchmark/benchmark.h>

#include "engine/Audio/AudioModule.hpp"
#include "engine/Engine.hpp"

// Start-up cost of the sound module: every recipe in assets/sounds/ is
// synthesised when an engine is made (the goal is well under 100 ms).
static void BM_SynthesiseAllSounds(benchmark::State& state) {
  for (auto _ : state) {
    engine::Engine e(engine::EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets"});
    benchmark::DoNotOptimize(engine::AudioModule::Of(e).FindClip("ingame"));
  }
}
BENCHMARK(BM_SynthesiseAllSounds)->Unit(benchmark::kMillisecond);
