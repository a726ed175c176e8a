// One physics step of a level-sized world: a 200 x 30 tile map (merged), 50
// dynamic bodies (some resting, some running, some in triggers) and 100
// trigger volumes. Target: 0.05 ms a step.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Core/Engine.hpp"
#include "engine/Physics/Collider.hpp"
#include "engine/Physics/PhysicsWorld.hpp"
#include "engine/Physics/Rigidbody.hpp"
#include "engine/World/Tilemap.hpp"

using namespace engine;

namespace {

std::vector<std::string> LevelRows() {
  std::vector<std::string> rows(30, std::string(200, '.'));
  for (int r = 26; r < 30; ++r) rows[static_cast<size_t>(r)] = std::string(200, '#');
  for (int c = 0; c < 200; ++c) {
    if (c % 37 < 3) rows[25][static_cast<size_t>(c)] = '#';                       // bumps
    if (c % 23 == 0) for (int r = 14; r < 26; ++r) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = '#';  // pillars
    if (c % 29 > 18) rows[18][static_cast<size_t>(c)] = '#';                      // ledges
  }
  for (int c = 60; c < 64; ++c) rows[26][static_cast<size_t>(c)] = '.';           // a pit
  return rows;
}

struct LevelWorld {
  std::unique_ptr<Engine> engine;
  PhysicsWorld* physics = nullptr;
  std::vector<Rigidbody*> runners;

  LevelWorld() {
    EngineOptions o;
    o.assetsDir = WARPLING_SOURCE_DIR "/assets";
    engine = std::make_unique<Engine>(o);
    physics = &engine->GetModule<PhysicsWorld>();
    const int ground = engine->GetAssets().Project().LayerIndex("Ground");
    auto* map = engine->CreateObject("Ground");
    map->SetLayer(ground < 0 ? 0 : ground);
    map->SetPosition({0, 30, 0});
    map->AddComponent<Tilemap>()->SetRows(LevelRows());
    for (int i = 0; i < 100; ++i) {
      auto* t = engine->CreateObject("Trigger" + std::to_string(i));
      t->SetPosition({1.0f + i * 1.97f, 5.5f + (i % 3), 0});
      auto* box = t->AddComponent<BoxCollider>();
      box->SetSize({1, 1});
      box->SetTrigger(true);
    }
    for (int i = 0; i < 50; ++i) {
      auto* b = engine->CreateObject("Body" + std::to_string(i));
      b->SetPosition({2.0f + i * 3.9f, 6.0f + (i % 4), 0});
      auto* rb = b->AddComponent<Rigidbody>();
      auto* box = b->AddComponent<BoxCollider>();
      box->SetSize({0.8f, i % 5 == 0 ? 1.6f : 0.8f});
      if (i % 5 == 0) {
        auto* feet = engine->CreateObject("Feet", b);
        feet->SetLocalPosition({0, -0.8f, 0});
        auto* c = feet->AddComponent<CircleCollider>();
        c->SetRadius(0.2f);
        c->SetTrigger(true);
      }
      if (i % 3 == 0) runners.push_back(rb);
    }
    for (int i = 0; i < 150; ++i) Step(i);   // settle
  }
  void Step(int i) {
    const float dir = (i / 100) % 2 ? -3.0f : 3.0f;
    for (auto* rb : runners) rb->SetVelocity({dir, rb->GetVelocity().y});
    physics->PhysicsStep(Time::PHYSICS_STEP);
  }
};

void BM_PhysicsStepLevelWorld(benchmark::State& state) {
  LevelWorld w;
  int i = 0;
  for (auto _ : state) w.Step(i++);
}
BENCHMARK(BM_PhysicsStepLevelWorld)->Unit(benchmark::kMicrosecond);

void BM_OverlapCircleGroundProbe(benchmark::State& state) {
  LevelWorld w;
  const LayerMask ground{1u << std::max(0, w.engine->GetAssets().Project().LayerIndex("Ground"))};
  float x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(w.physics->OverlapCircle({x, 3.95f}, 0.2f, ground));
    x = x > 190 ? 0 : x + 0.37f;
  }
}
BENCHMARK(BM_OverlapCircleGroundProbe);

}  // namespace
