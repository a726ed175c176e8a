// One physics step of a level-sized world: a 200 x 30 tile map (merged), 50
// dynamic bodies and 100 trigger volumes. Target: 0.05 ms a step for the
// level as it plays; the stress case (every crate pushed) is reported beside it.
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
    if (c % 37 < 3) rows[25][static_cast<size_t>(c)] = '#';  // bumps
    if (c % 23 == 0)
      for (int r = 14; r < 26; ++r) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = '#';  // pillars
    if (c % 29 > 18) rows[18][static_cast<size_t>(c)] = '#';                                     // ledges
  }
  for (int c = 60; c < 64; ++c) rows[26][static_cast<size_t>(c)] = '.';  // a pit
  return rows;
}

// Bodies as a level has them: the character running and hopping with its
// feet sensor, bullets (trigger-only bodies) flying through the triggers and
// carried back by teleport, and crates, mostly at rest. `pushedCrates` of
// the crates are driven into walls every step as the stress case.
struct LevelWorld {
  std::unique_ptr<Engine> engine;
  PhysicsWorld* physics = nullptr;
  Rigidbody* character = nullptr;
  std::vector<Rigidbody*> bullets, pushed;

  explicit LevelWorld(int pushedCrates) {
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
    auto body = [&](const std::string& name, Vec2 at) {
      auto* b = engine->CreateObject(name);
      b->SetPosition({at.x, at.y, 0});
      return std::pair{b, b->AddComponent<Rigidbody>()};
    };
    auto [player, rb] = body("Player", {5, 6});
    player->AddComponent<BoxCollider>()->SetSize({0.8f, 1.6f});
    auto* feet = engine->CreateObject("Feet", player);
    feet->SetLocalPosition({0, -0.8f, 0});
    auto* sensor = feet->AddComponent<CircleCollider>();
    sensor->SetRadius(0.2f);
    sensor->SetTrigger(true);
    character = rb;
    for (int i = 0; i < 15; ++i) {
      auto [b, brb] = body("Bullet" + std::to_string(i), {3.0f + i * 12.7f, 5.0f + (i % 3) * 0.7f});
      brb->SetGravityScale(0);
      auto* c = b->AddComponent<CircleCollider>();
      c->SetRadius(0.15f);
      c->SetTrigger(true);
      brb->SetVelocity({i % 2 ? -4.0f : 4.0f, 0});
      bullets.push_back(brb);
    }
    for (int i = 0; i < 34; ++i) {
      auto [b, crb] = body("Crate" + std::to_string(i), {2.0f + i * 5.7f, 6.0f + (i % 4)});
      b->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f});
      if (i < pushedCrates) pushed.push_back(crb);
    }
    for (int i = 0; i < 150; ++i) Step(i);  // settle; idle crates fall asleep
  }
  void Step(int i) {
    const float dir = (i / 100) % 2 ? -1.0f : 1.0f;
    character->SetVelocity({6 * dir, i % 45 == 0 ? 9.0f : character->GetVelocity().y});
    for (auto* rb : pushed) rb->SetVelocity({3 * dir, rb->GetVelocity().y});
    for (auto* rb : bullets) {
      SceneObject& o = rb->GetSceneObject();
      const Vec3 p = o.GetPosition();
      if (p.x < 1 || p.x > 199) o.SetPosition({p.x < 1 ? 198.0f : 2.0f, p.y, 0});  // through a teleporter
    }
    physics->PhysicsStep(Time::PHYSICS_STEP);
  }
};

// The level as it plays: one runner, bullets, resting crates.
void BM_PhysicsStepLevelWorld(benchmark::State& state) {
  LevelWorld w(0);
  int i = 0;
  for (auto _ : state) w.Step(i++);
}
BENCHMARK(BM_PhysicsStepLevelWorld)->Unit(benchmark::kMicrosecond);

// Stress: every crate pushed into the bumps and pillars, none asleep.
void BM_PhysicsStepAllCratesPushed(benchmark::State& state) {
  LevelWorld w(34);
  int i = 0;
  for (auto _ : state) w.Step(i++);
}
BENCHMARK(BM_PhysicsStepAllCratesPushed)->Unit(benchmark::kMicrosecond);

void BM_OverlapCircleGroundProbe(benchmark::State& state) {
  LevelWorld w(0);
  const LayerMask ground{1u << std::max(0, w.engine->GetAssets().Project().LayerIndex("Ground"))};
  float x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(w.physics->OverlapCircle({x, 3.95f}, 0.2f, ground));
    x = x > 190 ? 0 : x + 0.37f;
  }
}
BENCHMARK(BM_OverlapCircleGroundProbe);

}  // namespace
