/*
 * Runs the game's animation controllers in a real engine, over a temporary asset folder holding
 * copies of the animation and sprite files and a small scene written by the test. One test steps
 * all controllers together and gathers the errors logged; the other sets the Player controller's
 * parameters and checks the state or picture a few frames later.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempAssets.hpp"
#include "engine/Animation/Animator.hpp"
#include "engine/Engine.hpp"
#include "engine/Render/SpriteRenderer.hpp"

using namespace engine;

namespace {

// Every controller of the game loads, and runs for a few seconds without
// an error (events without a receiver and tracks aimed at children aside:
// those belong to the objects that carry the controller).
TEST(AnimationContentTest, EveryControllerLoadsAndRuns) {
  testing_support::TempAssets assets;
  std::string objects;
  int count = 0;
  for (auto& entry : std::filesystem::directory_iterator(WARPLING_SOURCE_DIR "/assets/animations")) {
    std::ifstream in(entry.path());
    assets.Write("animations/" + entry.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
    const std::string name = entry.path().stem().string();
    // The file's stem serves as both object name and controller name. count++ yields 0 for the
    // first file, so the comma goes only between objects and the array stays valid JSON.
    objects += std::string(count++ ? "," : "") + R"({"name": ")" + name +
               R"(", "components": [{"type": "Animator", "controller": ")" + name + R"("}]})";
  }
  // An empty folder would otherwise let the test pass with nothing checked.
  ASSERT_GT(count, 0);
  // Sprite tracks name pictures of the game's library.
  for (auto& entry : std::filesystem::directory_iterator(WARPLING_SOURCE_DIR "/assets/sprites")) {
    std::ifstream in(entry.path());
    assets.Write("sprites/" + entry.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
  }
  assets.Scene("All", R"({"objects": [)" + objects + "]}");
  Engine engine(EngineOptions{.assetsDir = assets.Path()});
  std::vector<std::string> problems;
  // Added before the scene loads, so errors from loading the controllers are gathered along with
  // those from running them.
  engine.GetLog().AddSink([&](LogLevel level, const std::string& m) {
    if (level == LogLevel::Error && m.find("no component has that operation") == std::string::npos &&
        m.find("no child object at the track's target") == std::string::npos)
      problems.push_back(m);
  });
  engine.GetScenes().LoadScene("All");
  // 180 frames of 1/60 s make three seconds of game time.
  for (int i = 0; i < 180; ++i) engine.RunFrame(1.0 / 60);
  // The message is evaluated only on failure, so front() is never called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  for (Animator* a : engine.FindObjectsOfType<Animator>()) EXPECT_FALSE(a->GetCurrentStateName().empty());
}

}  // namespace

namespace {

// The hero's controller: a landing shows the crouch for a moment and then stands,
// a landing at a run goes straight on running, and the idle loop blinks.
TEST(AnimationContentTest, HeroLandsAndBlinks) {
  testing_support::TempAssets assets;
  for (const char* dir : {"animations", "sprites"})
    for (auto& entry : std::filesystem::directory_iterator(std::string(WARPLING_SOURCE_DIR "/assets/") + dir)) {
      std::ifstream in(entry.path());
      assets.Write(std::string(dir) + "/" + entry.path().filename().string(),
                   std::string(std::istreambuf_iterator<char>(in), {}));
    }
  assets.Scene("Hero", R"({"objects": [{"name": "Hero", "components": [
      {"type": "SpriteRenderer", "sprite": "hero_idle0"}, {"type": "Animator", "controller": "Player"}]}]})");
  Engine engine(EngineOptions{.assetsDir = assets.Path()});
  engine.GetScenes().LoadScene("Hero");
  engine.RunFrame(1.0 / 60);
  Animator* a = engine.FindObjectsOfType<Animator>().front();
  auto* sprite = a->GetSceneObject().GetComponent<SpriteRenderer>();
  bool blinked = false;
  // About 3.3 seconds of idling. The flag latches, because the blink picture need only show in one
  // of the frames.
  for (int i = 0; i < 200; ++i) {
    engine.RunFrame(1.0 / 60);
    blinked = blinked || sprite->GetSprite().Name() == "hero_idle2";
  }
  EXPECT_TRUE(blinked);

  a->SetBool("IsGround", false);
  a->SetFloat("yVelocity", -3);
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(a->GetCurrentStateName(), "Fall");
  a->SetBool("IsGround", true);
  a->SetFloat("yVelocity", 0);
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(a->GetCurrentStateName(), "Land");
  // One more frame with the parameters unchanged: the hero already stands on the ground, yet the
  // landing picture has to be showing.
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(sprite->GetSprite().Name(), "hero_land") << "not cut short by the standing transition";
  // Another 12 frames, 0.2 seconds, are enough for Land to give way to Idle.
  for (int i = 0; i < 12; ++i) engine.RunFrame(1.0 / 60);
  EXPECT_EQ(a->GetCurrentStateName(), "Idle");

  a->SetBool("IsGround", false);
  a->SetFloat("yVelocity", -3);
  engine.RunFrame(1.0 / 60);
  a->SetBool("IsGround", true);
  // Speed is set in the same frame as the ground contact, so a single step has to lead from the
  // fall to Run, with no stop in Land.
  a->SetFloat("Speed", 4);
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(a->GetCurrentStateName(), "Run");
}

}  // namespace
