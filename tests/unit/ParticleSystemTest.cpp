/*
 * Loads small JSON scenes into a real engine, steps it with frames of chosen length, and checks
 * how particles are emitted, aged, drawn in size and colour, and capped. Time moves only through
 * RunFrame, so the expected counts and ages follow from rate, lifetime and the seconds stepped.
 * Each test declares its AssetFolder before the Engine that reads from it, so the folder is
 * destroyed last.
 */
#include <gtest/gtest.h>

#include "AssetFolder.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Render/ParticleSystem.hpp"
#include "Render/RenderSystem.hpp"

using namespace engine;

namespace {
// The fields text is spliced in after the type's comma, so it must be a non-empty run of JSON
// members without outer braces. A LoadError from LoadScene passes through to the caller.
ParticleSystem* Load(Engine& engine, AssetFolder& assets, const std::string& fields) {
  assets.Scene("Main", R"({"objects": [{"name": "P", "position": [1, 2],
    "components": [{"type": "ParticleSystem", )" +
                           fields + "}]}]}");
  engine.GetScenes().LoadScene("Main");
  return engine.FindObjectOfType<ParticleSystem>();
}
}  // namespace

TEST(ParticleSystem, BurstThenRateForTheDurationThenDone) {
  AssetFolder assets;
  Engine engine({.assetsDir = assets.Root()});
  auto* ps = Load(engine, assets, R"("burst": 5, "rate": 60, "duration": 0.5, "lifetime": 10, "lifetimeVariation": 0)");
  engine.RunFrame(0.25);
  EXPECT_TRUE(ps->IsPlaying());
  // The burst of 5 plus 60 a second for 0.25 s, which is 15. With a lifetime of 10 and no
  // variation none die, so the count equals the total emitted.
  EXPECT_EQ(ps->ParticleCount(), 5 + 15);
  engine.RunFrame(0.5);  // emission ends half way through this frame
  // Only 0.25 s of the duration was left, so this frame adds 15 rather than 30.
  EXPECT_EQ(ps->ParticleCount(), 5 + 30);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_TRUE(ps->IsAlive());
  ps->Clear();
  EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystem, ParticlesFallAgeAndStayInWorldSpace) {
  AssetFolder assets;
  Engine engine({.assetsDir = assets.Root()});
  auto* ps = Load(engine, assets, R"("burst": 1, "speed": 0, "speedVariation": 0, "gravity": 10, "lifetime": 1,
    "lifetimeVariation": 0, "startSize": 0.5, "endSizeFactor": 0, "startColor": "#ffffff", "endColor": "#00000000")");
  engine.RunFrame(0.02);  // first enabled: the burst starts where the system is
  ps->GetSceneObject().SetPosition({50, 50, 0});
  for (int i = 0; i < 5; ++i) engine.RunFrame(0.1);
  // Must stop the test on failure, since the next line indexes the first particle.
  ASSERT_EQ(ps->ParticleCount(), 1);
  const auto& p = ps->Particles()[0];
  EXPECT_FLOAT_EQ(p.position.x, 1);
  EXPECT_LT(p.position.y, 2);
  // The age is about half the lifetime of 1, so a size of 0.5 shrinking to 0 is near 0.25; the
  // tolerance covers the short opening frame.
  EXPECT_NEAR(ps->SizeAt(p), 0.25f, 0.03f);
  EXPECT_NEAR(ps->ColorAt(p).a, 0.5f, 0.03f);
  ps->SetStartSize(2);
  EXPECT_NEAR(ps->SizeAt(p), 1.0f, 0.1f);  // changed at run time, seen at once
  engine.GetTime().SetTimeScale(0);
  // A copy, because p refers to the live particle and would follow any movement.
  const Vec2 frozen = p.position;
  engine.RunFrame(0.5);
  EXPECT_EQ(ps->Particles()[0].position, frozen);
  engine.GetTime().SetTimeScale(1);
  // Unfrozen time now totals 0.02 + 0.5 + 0.5 = 1.02 s, just past the lifetime.
  for (int i = 0; i < 5; ++i) engine.RunFrame(0.1);
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST(ParticleSystem, StopKeepsLiveParticlesAndMaxParticlesCaps) {
  AssetFolder assets;
  Engine engine({.assetsDir = assets.Root()});
  auto* ps = Load(engine, assets, R"("burst": 50, "maxParticles": 20, "loop": true, "rate": 100, "lifetime": 5)");
  engine.RunFrame(0.1);
  EXPECT_EQ(ps->ParticleCount(), 20);
  ps->Stop();
  engine.RunFrame(0.1);
  EXPECT_FALSE(ps->IsPlaying());
  // Without the stop, looping emission would go on; the 20 remain because their lifetime far
  // exceeds the 0.2 s run.
  EXPECT_EQ(ps->ParticleCount(), 20);
}

// Counts and rates past their limits are refused with the field named (a
// `burst` of 2e9 took 1.6 GB; a `rate` of 1e30 overflowed the count); at
// the limits a system loads, and never holds more than it may.
TEST(ParticleSystem, CountsAndRatesPastTheirLimitsAreRefused) {
  struct Case {
    const char* fields;
    const char* message;  // empty: loads
  };
  const Case cases[] = {
      {R"("burst": 2000000000)", "field 'burst': must be between 0 and 10000"},
      {R"("maxParticles": 2000000000)", "field 'maxParticles': must be between 0 and 10000"},
      {R"("rate": 1e30)", "field 'rate': must be between 0 and 10000"},
      {R"("burst": -1)", "field 'burst': must be between"},
      {R"("burst": 10000, "maxParticles": 10000, "rate": 10000, "loop": true, "lifetime": 100)", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    AssetFolder assets;
    Engine engine({.assetsDir = assets.Root()});
    std::string error;
    ParticleSystem* ps = nullptr;
    try {
      ps = Load(engine, assets, c.fields);
    } catch (const LoadError& e) {
      error = e.what();
    }
    if (*c.message == 0) {
      // Asserted first because ps is still null if loading threw.
      ASSERT_EQ(error, "");
      // Two seconds at 10000 a second ask for 20000 on top of the full burst, and nothing dies, so
      // only the cap holds the count.
      for (int i = 0; i < 8; ++i) engine.RunFrame(0.25);
      EXPECT_EQ(ps->ParticleCount(), ParticleSystem::MAX_PARTICLES);
    } else {
      EXPECT_NE(error.find("scenes/Main.json: object 'P', component 'ParticleSystem', "), std::string::npos) << error;
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
  }
}

// All systems together keep at most the scene's budget of live particles,
// with one warning; as they die the room comes back.
TEST(ParticleSystem, AllSystemsTogetherKeepToTheScenesBudget) {
  AssetFolder assets;
  std::string objects;
  for (int i = 0; i < 12; ++i)
    objects += std::string(i ? "," : "") + R"({"name": "P", "components": [{"type": "ParticleSystem",
      "burst": 10000, "maxParticles": 10000, "lifetime": 1, "lifetimeVariation": 0}]})";
  assets.Scene("Main", R"({"objects": [)" + objects + "]}");
  Engine engine({.assetsDir = assets.Root()});
  int warnings = 0;
  engine.GetLog().SetEchoToStderr(false);
  // Added before the scene loads, so warnings raised during loading count too.
  engine.GetLog().AddSink([&](LogLevel level, const std::string&) { warnings += level == LogLevel::Warning; });
  engine.GetScenes().LoadScene("Main");
  engine.RunFrame(0.02);
  auto live = [&] {
    size_t n = 0;
    for (auto* ps : engine.FindObjectsOfType<ParticleSystem>()) n += static_cast<size_t>(ps->ParticleCount());
    return n;
  };
  EXPECT_EQ(live(), RenderSystem::MAX_LIVE_PARTICLES);
  EXPECT_EQ(warnings, 1);
  for (int i = 0; i < 6; ++i) engine.RunFrame(0.25);  // all gone
  EXPECT_EQ(live(), 0u);
  // Play emits the burst at once: the count below is taken without running another frame.
  for (auto* ps : engine.FindObjectsOfType<ParticleSystem>()) ps->Play();
  EXPECT_EQ(live(), RenderSystem::MAX_LIVE_PARTICLES);
}
