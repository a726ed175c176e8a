// A level that grows: N objects at a level's density (about 100 to a
// screen), so the world widens with N and the view holds about the same.
// A quarter of them are boxes that physics moves (falling onto the ground
// and settling), the rest still pictures; the ground is a tile map under
// the whole world. Each frame is updated and painted with the software
// renderer at 1280x720. Target: 1,000 objects in 2 ms; the curve from 50
// to 4,000 is in docs/PERFORMANCE.md.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Engine.hpp"
#include "engine/Physics/Collider.hpp"
#include "engine/Physics/Rigidbody.hpp"
#include "engine/Render/Camera.hpp"
#include "engine/Render/RenderModule.hpp"
#include "engine/Render/SpriteRenderer.hpp"
#include "engine/World/Tilemap.hpp"

using namespace engine;

namespace {

constexpr int PER_SCREEN = 100;
constexpr float SCREEN_W = 20;  // world units across the view

std::unique_ptr<Engine> ScalingScene(int objects) {
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  auto e = std::make_unique<Engine>(EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets"});
  SpriteLibrary& sprites = SpriteLibrary::Of(*e);
  const float width = SCREEN_W * std::max(1.0f, static_cast<float>(objects) / PER_SCREEN);
  SceneObject* cam = e->CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  cam->SetPosition({0, 0, -10});
  SceneObject* ground = e->CreateObject("Ground");
  ground->SetPosition({-width / 2 - 1, -4, 0});
  std::vector<std::string> rows(3, std::string(static_cast<size_t>(width) + 2, '#'));
  ground->AddComponent<Tilemap>()->SetRows(rows);
  Random& rnd = e->GetRandom();
  const char* names[] = {"square", "circle", "ground", "ground_14"};
  for (int i = 0; i < objects; ++i) {
    SceneObject* o = e->CreateObject("Object" + std::to_string(i));
    o->SetPosition({rnd.Range(-width / 2, width / 2), rnd.Range(-3.5f, 5.6f), 0});
    o->SetLocalScale({0.5f, 0.5f, 1});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(sprites.Find(names[i % 4]));
    r->SetSortingOrder(i % 3);
    if (i % 4 == 0) {
      o->AddComponent<Rigidbody>();
      o->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f});
    }
  }
  return e;
}

void BM_ScalingLevelFrame(benchmark::State& state) {
  auto e = ScalingScene(static_cast<int>(state.range(0)));
  RenderModule& render = e->GetModule<RenderModule>();
  e->RunFrame(1.0 / 60);
  render.RenderOffscreen();  // atlas upload and first scaling happen once
  double worst = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    e->RunFrame(1.0 / 60);
    if (!render.RenderOffscreen()) state.SkipWithError("software renderer unavailable");
    worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_ScalingLevelFrame)
    ->Arg(50)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace

namespace {

// Many bullets landing in one frame: Level1 painted as usual, and every
// 30th frame 40 bullet-end effects (a picture, a burst of sparks, an
// animation that removes them) spawned across the view at once. The
// frames with a burst against those without.
void BM_BurstFrame(benchmark::State& state) {
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  auto e = std::make_unique<Engine>(EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets"});
  e->GetLog().SetEchoToStderr(false);
  if (!e->GetAssets().HasScene("Level1")) return state.SkipWithError("no level scene yet");
  e->GetScenes().LoadScene("Level1");
  RenderModule& render = e->GetModule<RenderModule>();
  for (int i = 0; i < 60; ++i) {
    e->RunFrame(1.0 / 60);
    render.RenderOffscreen();
  }
  std::vector<double> plain, burst;
  long frame = 0;
  for (auto _ : state) {
    const bool bursting = ++frame % 30 == 0;
    const auto t0 = std::chrono::steady_clock::now();
    if (bursting) {
      SceneObject* cam = e->FindWithTag("MainCamera");
      const Vec3 c = cam ? cam->GetPosition() : Vec3{};
      for (int i = 0; i < 40; ++i)
        e->Spawn("BulletDestroyEffect",
                 {c.x + e->GetRandom().Range(-9.0f, 9.0f), c.y + e->GetRandom().Range(-5.0f, 5.0f), 0});
    }
    e->RunFrame(1.0 / 60);
    render.RenderOffscreen();
    (bursting ? burst : plain)
        .push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  state.counters["plain_ms"] = median(plain);
  state.counters["burst_ms"] = median(burst);
  state.counters["burst_worst_ms"] = burst.empty() ? 0 : *std::max_element(burst.begin(), burst.end());
}
BENCHMARK(BM_BurstFrame)->Unit(benchmark::kMillisecond)->Iterations(900);

}  // namespace
