// Where the pixels of a software-rendered frame go: per level, the SDL calls
// and the window pixels cleared, copied, blended and rasterised in one frame
// (averaged over the replay), beside the time of that frame.
//
// BM_FrameDigests (only with WARPLING_DIGEST_FILE set) writes a hash of every
// 10th frame of every level with a replay, so two builds can be compared
// pixel for pixel: `diff` of the two files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Render/Painter.hpp"
#include "Render/RenderSystem.hpp"
#include "engine/App/InputScript.hpp"
#include "engine/Engine.hpp"

using namespace engine;

namespace {

constexpr double DT = 1.0 / 60;
constexpr long FRAMES = 600;

std::unique_ptr<Engine> MakeEngine() {
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  auto e = std::make_unique<Engine>(EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets"});
  e->GetLog().SetEchoToStderr(false);
  return e;
}

InputScript ReplayOf(const std::string& level) {
  const auto file = std::filesystem::path(WARPLING_SOURCE_DIR "/assets/replays") / (level + ".txt");
  return std::filesystem::exists(file) ? InputScript::Load(file.string()) : InputScript{};
}

void BM_LevelPaintCounts(benchmark::State& state, const char* level) {
  auto e = MakeEngine();
  if (!e->GetAssets().HasScene(level)) return state.SkipWithError("no such level");
  auto& render = *RenderSystem::Of(*e);
  double calls = 0, cleared = 0, copied = 0, blended = 0, rasterised = 0;
  long frames = 0;
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    e->GetScenes().LoadScene(level);
    InputScript script = ReplayOf(level);
    e->SetInputSource([&](InputState& in) { script.Apply(e->GetTime().FrameCount() - 1, in, e->GetUiQuery()); });
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (long f = 0; f < FRAMES; ++f) {
      e->RunFrame(DT);
      render.RenderOffscreen();
      const PaintStats& s = *render.LastOffscreenStats();
      calls += s.calls, cleared += s.cleared, copied += s.copied, blended += s.blended, rasterised += s.rasterised;
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    frames += FRAMES;
    e->SetInputSource(nullptr);
  }
  const double n = static_cast<double>(std::max(1L, frames));
  state.counters["frame_ms"] = seconds * 1000 / n;
  state.counters["calls"] = calls / n;
  state.counters["cleared_px"] = cleared / n;
  state.counters["copied_px"] = copied / n;
  state.counters["blended_px"] = blended / n;
  state.counters["rasterised_px"] = rasterised / n;
}
BENCHMARK_CAPTURE(BM_LevelPaintCounts, Level1, "Level1")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LevelPaintCounts, Level11, "Level11")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LevelPaintCounts, Level31, "Level31")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_LevelPaintCounts, Level41, "Level41")->Unit(benchmark::kMillisecond)->Iterations(1);

// Every level with a replay, played and painted frame by frame: the median
// frame over all of them, the slowest level's median, and the 99th percentile.
void BM_EveryLevelPainted(benchmark::State& state) {
  std::vector<double> all;
  double worstMedian = 0;
  int worstLevel = 0;
  for (auto _ : state) {
    for (int n = 1; n <= 50; ++n) {
      // A fresh engine each: the replay counts frames from the program's start.
      auto e = MakeEngine();
      auto& render = *RenderSystem::Of(*e);
      const std::string level = "Level" + std::to_string(n);
      if (!e->GetAssets().HasScene(level)) continue;
      e->GetScenes().LoadScene(level);
      InputScript script = ReplayOf(level);
      e->SetInputSource([&](InputState& in) { script.Apply(e->GetTime().FrameCount() - 1, in, e->GetUiQuery()); });
      std::vector<double> times;
      for (long f = 0; f < FRAMES; ++f) {
        const auto start = std::chrono::steady_clock::now();
        e->RunFrame(DT);
        render.RenderOffscreen();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      }
      e->SetInputSource(nullptr);
      all.insert(all.end(), times.begin(), times.end());
      std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
      if (times[times.size() / 2] > worstMedian) worstMedian = times[times.size() / 2], worstLevel = n;
    }
  }
  if (all.empty()) return state.SkipWithError("no level with a replay");
  std::sort(all.begin(), all.end());
  state.counters["median_ms"] = all[all.size() / 2];
  state.counters["p99_ms"] = all[all.size() * 99 / 100];
  state.counters["worst_level_median_ms"] = worstMedian;
  state.counters["worst_level"] = worstLevel;
}
BENCHMARK(BM_EveryLevelPainted)->Unit(benchmark::kMillisecond)->Iterations(1);

uint64_t Fnv(const FramePixels& px) {
  uint64_t h = 1469598103934665603ull;
  for (uint32_t p : px.rgba) h = (h ^ p) * 1099511628211ull;
  return h;
}

void BM_FrameDigests(benchmark::State& state) {
  const char* out = std::getenv("WARPLING_DIGEST_FILE");
  if (!out) return state.SkipWithError("set WARPLING_DIGEST_FILE");
  FILE* f = std::fopen(out, "w");
  if (!f) return state.SkipWithError("cannot write WARPLING_DIGEST_FILE");
  for (auto _ : state) {
    auto e = MakeEngine();
    auto& render = *RenderSystem::Of(*e);
    std::vector<std::string> levels;
    for (auto& entry : std::filesystem::directory_iterator(WARPLING_SOURCE_DIR "/assets/replays"))
      levels.push_back(entry.path().stem().string());
    std::sort(levels.begin(), levels.end());
    for (const std::string& level : levels) {
      if (!e->GetAssets().HasScene(level)) continue;
      e->GetScenes().LoadScene(level);
      InputScript script = ReplayOf(level);
      // The replay counts from the level's first frame, not the engine's.
      const long first = e->GetTime().FrameCount();
      e->SetInputSource(
          [&](InputState& in) { script.Apply(e->GetTime().FrameCount() - first - 1, in, e->GetUiQuery()); });
      FramePixels px;
      for (long frame = 0; frame < FRAMES; ++frame) {
        e->RunFrame(DT);
        const bool sample = frame % 10 == 0;
        render.RenderOffscreen(sample ? &px : nullptr);
        if (sample) std::fprintf(f, "%s %ld %016llx\n", level.c_str(), frame, static_cast<unsigned long long>(Fnv(px)));
      }
      e->SetInputSource(nullptr);
    }
  }
  std::fclose(f);
}
BENCHMARK(BM_FrameDigests)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
