/*
 * Drops the character of Level2 onto its spikes and steps the engine in fixed 1/60 s frames
 * through blood, camera shake, fade, reload and the new start. The checks rely on frame counts, so
 * each stage depends on the frames run before it.
 */
#include <gtest/gtest.h>

#include "Services/CameraService.hpp"
#include "engine/Engine.hpp"

// A death in one of the game's levels, followed object by object.
namespace {

constexpr double DT = 1.0 / 60;

// An object waiting to be destroyed already counts as gone.
int CountNamed(engine::Engine& e, const std::string& name) {
  int n = 0;
  e.ForEachObject([&](engine::SceneObject& o) { n += o.GetName() == name && !o.IsDestroyScheduled(); });
  return n;
}

TEST(DeathRoadTest, TheCharacterGoesInBloodAndTheLevelComesBackWhole) {
  engine::Engine e(engine::EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets"});
  e.GetScenes().LoadScene("Level2");
  for (int i = 0; i < 30; ++i) e.RunFrame(DT);
  const int spikes = CountNamed(e, "Spikes1") + CountNamed(e, "Spikes6");
  ASSERT_EQ(spikes, 2);

  e.FindWithTag("Player")->SetPosition({3.5f, -2.5f, 0});
  int frames = 0;
  while (e.FindWithTag("Player") && frames < 10) {
    e.RunFrame(DT);
    ++frames;
  }
  ASSERT_EQ(e.FindWithTag("Player"), nullptr) << "killed on the spikes";
  EXPECT_EQ(CountNamed(e, "Bloodshed"), 10);
  EXPECT_GT(e.FindObjectOfType<CameraService>()->GetElapsedShakeTime(), 0.0f) << "the shake runs";

  // 14 frames are 0.233 s, just short of the wait; the 15th makes 0.25 s.
  for (int i = 0; i < 14; ++i) e.RunFrame(DT);
  EXPECT_EQ(CountNamed(e, "ReloadFadeIn"), 0) << "the reload waits a quarter of a second";
  e.RunFrame(DT);
  EXPECT_EQ(CountNamed(e, "ReloadFadeIn"), 1);
  // The reload keeps the scene name, so it is the fade-in going away that ends this loop; 40
  // frames cap it.
  for (int i = 0; i < 40 && e.GetScenes().ActiveSceneName() == "Level2" && CountNamed(e, "ReloadFadeIn"); ++i)
    e.RunFrame(DT);
  e.RunFrame(DT);
  EXPECT_EQ(e.GetScenes().ActiveSceneName(), "Level2");
  ASSERT_NE(e.FindWithTag("Player"), nullptr);
  // The test had moved the character to 3.5, so -1.5 shows a fresh one.
  EXPECT_NEAR(e.FindWithTag("Player")->GetPosition().x, -1.5f, 1e-4);
  EXPECT_EQ(CountNamed(e, "Bloodshed"), 0);
  EXPECT_EQ(CountNamed(e, "Collectible"), 1);
  EXPECT_EQ(CountNamed(e, "ReloadFadeOut"), 1) << "the level comes out of the dark";
  for (int i = 0; i < 60; ++i) e.RunFrame(DT);
  EXPECT_EQ(CountNamed(e, "ReloadFadeOut"), 0) << "and the overlay removes itself";
}

}  // namespace
