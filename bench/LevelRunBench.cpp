// Whole levels of the game, in process: a level played headless from its
// replay, the same with the software renderer, a scene switch, and a long
// painted run whose per-frame cost must stay flat. bench/run puts these beside the
// targets. A level missing from assets/ skips its benchmark.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/App/InputScript.hpp"
#include "engine/Engine.hpp"
#include "engine/Render/RenderModule.hpp"

using namespace engine;

namespace {

const char* LEVEL = "Level1";
constexpr double DT = 1.0 / 60;

std::unique_ptr<Engine> LevelEngine() {
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  auto e = std::make_unique<Engine>(EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets"});
  e->GetLog().SetEchoToStderr(false);
  return e;
}

InputScript Replay() {
  const auto file = std::filesystem::path(WARPLING_SOURCE_DIR "/assets/replays") / (std::string(LEVEL) + ".txt");
  return std::filesystem::exists(file) ? InputScript::Load(file.string()) : InputScript{};
}

long ObjectCount(Engine& e) {
  long n = 0;
  e.ForEachObject([&](SceneObject&) { ++n; });
  return n;
}

// Loads the level and runs `frames` frames from its replay.
void Play(Engine& e, InputScript script, long frames, RenderModule* render) {
  e.SetInputSource([&](InputState& input) { script.Apply(e.GetTime().FrameCount() - 1, input, e.GetUiQuery()); });
  for (long f = 0; f < frames; ++f) {
    e.RunFrame(DT);
    if (render) render->RenderOffscreen();
  }
  e.SetInputSource(nullptr);
}

// The replay's length plus the walk to the exit and the fade.
constexpr long REPLAY_FRAMES = 600;

void BM_LevelReplayHeadless(benchmark::State& state) {
  auto e = LevelEngine();
  if (!e->GetAssets().HasScene(LEVEL)) return state.SkipWithError("no level scene yet");
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    e->GetScenes().LoadScene(LEVEL);
    state.ResumeTiming();
    Play(*e, Replay(), REPLAY_FRAMES, nullptr);
    frames += REPLAY_FRAMES;
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelReplayHeadless)->Unit(benchmark::kMillisecond);

// Update and drawing of the real level at 1280x720 with the software renderer.
void BM_LevelFrameSoftwareReal(benchmark::State& state) {
  auto e = LevelEngine();
  if (!e->GetAssets().HasScene(LEVEL)) return state.SkipWithError("no level scene yet");
  e->GetScenes().LoadScene(LEVEL);
  RenderModule& render = e->GetModule<RenderModule>();
  e->RunFrame(DT);
  render.RenderOffscreen();  // atlas upload and text happen once
  for (auto _ : state) {
    e->RunFrame(DT);
    if (!render.RenderOffscreen()) state.SkipWithError("software renderer unavailable");
  }
}
BENCHMARK(BM_LevelFrameSoftwareReal)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The title screen (its animated scene) and the credits ten seconds in (a
// screen full of outlined text), updated and drawn the same way.
void BM_MenuFrameSoftware(benchmark::State& state, const char* scene) {
  auto e = LevelEngine();
  e->GetScenes().LoadScene(scene);
  RenderModule& render = e->GetModule<RenderModule>();
  for (int i = 0; i < 600; ++i) e->RunFrame(DT);
  render.RenderOffscreen();
  for (auto _ : state) {
    e->RunFrame(DT);
    if (!render.RenderOffscreen()) state.SkipWithError("software renderer unavailable");
  }
}
BENCHMARK_CAPTURE(BM_MenuFrameSoftware, Menu, "Menu")->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_MenuFrameSoftware, Credit, "Credit")->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The load itself: parse, build, bring to life; the old scene goes too.
void BM_SceneSwitch(benchmark::State& state) {
  auto e = LevelEngine();
  if (!e->GetAssets().HasScene(LEVEL) || !e->GetAssets().HasScene("LevelMenu"))
    return state.SkipWithError("no level or level menu scene yet");
  bool toLevel = true;
  for (auto _ : state) {
    e->GetScenes().LoadScene(toLevel ? LEVEL : "LevelMenu");
    toLevel = !toLevel;
  }
  state.counters["objects"] = static_cast<double>(ObjectCount(*e));
}
BENCHMARK(BM_SceneSwitch)->Unit(benchmark::kMillisecond);

// Ten minutes of play (36,000 frames): the last 10,000 frames must cost what
// the first 10,000 did, with as many objects.
// Resident memory of this process, megabytes.
double ResidentMb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Ten minutes of a busy level, painted every frame: its towers keep firing
// and its platforms moving around the idle character. Objects, memory and
// time per frame must not grow between the first and the last 10,000 frames.
void BM_LongRunFlatness(benchmark::State& state) {
  const char* level = "Level45";
  auto e = LevelEngine();
  if (!e->GetAssets().HasScene(level)) return state.SkipWithError("no such level");
  RenderModule& render = e->GetModule<RenderModule>();
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    e->GetScenes().LoadScene(level);
    double first = 0, last = 0, memoryFirst = 0;
    long objectsFirst = 0;
    auto start = Clock::now();
    for (long f = 0; f < 36000; ++f) {
      if (f == 10000) {
        first = std::chrono::duration<double>(Clock::now() - start).count();
        objectsFirst = ObjectCount(*e);
        memoryFirst = ResidentMb();
      }
      if (f == 26000) start = Clock::now();
      e->RunFrame(DT);
      render.RenderOffscreen();
    }
    last = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["first10k_us_per_frame"] = first / 10000 * 1e6;
    state.counters["last10k_us_per_frame"] = last / 10000 * 1e6;
    state.counters["objects_at_10k"] = static_cast<double>(objectsFirst);
    state.counters["objects_at_36k"] = static_cast<double>(ObjectCount(*e));
    state.counters["mb_at_10k"] = memoryFirst;
    state.counters["mb_at_36k"] = ResidentMb();
  }
}
BENCHMARK(BM_LongRunFlatness)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
