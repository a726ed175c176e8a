/*
 * Checks how a box slides: it brakes on the ground, keeps its speed in the air and stops within a
 * bounded distance. The first tests place a box in a small scene and read its body and position as
 * frames pass. The last plays scripted keys in the real Level41 on an engine of its own.
 */
#include <cmath>
#include <filesystem>

#include "MechanicsFixture.hpp"
#include "engine/App/InputScript.hpp"
#include "engine/Physics/Rigidbody.hpp"

using namespace mechanics_test;

namespace {

engine::Rigidbody& Body(engine::SceneObject& o) { return *o.GetComponent<engine::Rigidbody>(); }

TEST_F(MechanicsTest, APushedBoxStopsSoonAfterThePushEnds) {
  Load(R"({"template": "Box", "name": "Box", "position": [0, -2.5]})", "[-1.5, -2.5]");
  engine::SceneObject& box = Find("Box");
  engine->GetInput().SetKey("Right", true);
  Seconds(0.8);
  engine->GetInput().SetKey("Right", false);
  const float released = box.GetPosition().x;
  EXPECT_GT(released, 1.5f) << "the push moves it";
  Seconds(0.5);
  const float stopped = box.GetPosition().x;
  EXPECT_LT(stopped - released, 1.0f);
  // The speed must be exactly zero, not merely small: a remainder would creep on and fail the
  // exact position check two seconds later.
  EXPECT_EQ(Body(box).GetVelocity().x, 0);
  Seconds(2);
  EXPECT_EQ(box.GetPosition().x, stopped) << "and stays there";
}

TEST_F(MechanicsTest, ABoxKeepsItsSpeedInTheAirAndGrindsToAStopOnLanding) {
  Load(R"({"template": "Box", "name": "Box", "position": [0, 1]})");
  engine::SceneObject& box = Find("Box");
  Body(box).SetVelocity({5, 0});
  // Zero also means "not landed yet". That works because the box starts at x 0 and moves right, so
  // any landing place is above zero.
  float landedAt = 0;
  for (int i = 0; i < 60 && !landedAt; ++i) {
    Frames(1);
    if (box.GetPosition().y > -2.45f) EXPECT_FLOAT_EQ(Body(box).GetVelocity().x, 5) << "nothing brakes a fall";
    else landedAt = box.GetPosition().x;
  }
  // Also fails when the box has not landed within the 60 frames, since the value is then still 0.
  ASSERT_GT(landedAt, 2.2f);
  Seconds(1);
  EXPECT_EQ(Body(box).GetVelocity().x, 0);
  // The sum gives about 0.42, so the limit leaves some room for the stepwise simulation.
  EXPECT_LT(box.GetPosition().x - landedAt, 0.6f);  // 5² / (2 × 30)
}

// The box of Level41 pushed right from the start for 0.8 s once slid on over
// the button into the corner at the door, where no push could bring it back.
TEST(Level41Box, AShortPushLeavesTheBoxWithinReachOfBothSides) {
  const auto assets = std::filesystem::path(WARPLING_SOURCE_DIR) / "assets";
  engine::Engine engine(engine::EngineOptions{.assetsDir = assets, .dataDir = {}, .seed = 1, .headless = true});
  // Round the box to its left, then push it right.
  engine::InputScript script = engine::InputScript::Parse(
      "@10 key Left down\n@22 key Space down\n@30 key Space up\n@60 key Left up\n@80 key Right down\n"
      "@128 key Right up\n");
  engine.SetInputSource([&](engine::InputState& input) {
    // Script frame n is applied while the frame count is n + 1. Right is held from 80 to 128,
    // which is 48 frames or 0.8 s.
    script.Apply(engine.GetTime().FrameCount() - 1, input, engine.GetUiQuery(), &engine.GetLifecycle());
  });
  engine.GetScenes().LoadScene("Level41");
  // The last key event is at frame 128, which leaves about 4.5 s for the box to come to rest.
  for (int i = 0; i < 400; ++i) engine.RunFrame(1.0 / 60);
  engine::SceneObject* box = nullptr;
  engine.ForEachObject([&](engine::SceneObject& o) {
    if (o.GetName() == "Box") box = &o;
  });
  ASSERT_NE(box, nullptr);
  EXPECT_GT(box->GetPosition().x, 1.5f);
  EXPECT_LT(box->GetPosition().x, 5.0f) << "short of the button (11.5) and the door (26.5)";
}

}  // namespace
