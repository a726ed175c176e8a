// The sandbox through the headless program, driven by input scripts.
#include <gtest/gtest.h>

#include "ScriptedRun.hpp"

namespace {

using nlohmann::json;
using testing_support::Trace;

Trace RunSandbox(const std::string& script, int frames) {
  testing_support::TempDir data;
  return testing_support::PlayScript("PlayerSandbox", frames, script, data.Path());
}

TEST(SandboxRun, RunningThroughTheShieldAndStoppingOnSpikesDiesWhenTheShieldEnds) {
  // Right held for 76 frames: the shield is on the way, the stop is on the spikes.
  const Trace run = RunSandbox("@0 key Right down\n@76 key Right up\n", 260);
  const int pickUp = run.FrameOf("event", "PlayerPickUpShieldEvent");
  const int end = run.FrameOf("event", "ShieldEnd");
  ASSERT_GT(pickUp, 0);
  EXPECT_NEAR(end - pickUp, 180, 1);  // 3 s at 60 frames a second
  EXPECT_EQ(run.FrameOf("event", "PlayerDeathEvent"), end);
  const auto sounds = run.Of("sfx");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]["name"], "deathPlayer");
  EXPECT_EQ(sounds[0]["frame"], end);
  EXPECT_TRUE(run.lines.back()["player"].is_null());
}

TEST(SandboxRun, OnScreenLeftAndRightHeldTogetherRunLeft) {
  // Finger 0 on "right", then finger 1 on "left" as well; then "left" lifts.
  const Trace run = RunSandbox(
      "@5 touch 0 down 0.242 0.833\n"
      "@30 touch 1 down 0.094 0.833\n"
      "@60 touch 1 up 0.094 0.833\n"
      "@90 touch 0 up 0.242 0.833\n",
      100);
  EXPECT_NEAR(run.PlayerAt(29)["vel"][0].get<double>(), 6.0, 0.01);
  EXPECT_NEAR(run.PlayerAt(59)["vel"][0].get<double>(), -6.0, 0.01);
  EXPECT_NEAR(run.PlayerAt(89)["vel"][0].get<double>(), 6.0, 0.01);
  EXPECT_LT(run.PlayerAt(59)["pos"][0].get<double>(), run.PlayerAt(30)["pos"][0].get<double>());
}

TEST(SandboxRun, OneFingerLeavingAControlReleasesItAndASlideSwitchesAtOnce) {
  const Trace run = RunSandbox(
      "@5 touch 0 down 0.242 0.833\n"
      "@6 touch 1 down 0.25 0.82\n"
      "@30 touch 0 up 0.242 0.833\n"  // finger 1 is still on "right"
      "@60 touch 1 up 0.25 0.82\n"
      "@70 touch 2 down 0.094 0.833\n"
      "@100 touch 2 move 0.242 0.833\n"  // slides from "left" onto "right"
      "@130 touch 2 up 0.242 0.833\n",
      135);
  EXPECT_NEAR(run.PlayerAt(29)["vel"][0].get<double>(), 6.0, 0.01);
  EXPECT_NEAR(run.PlayerAt(59)["vel"][0].get<double>(), 0.0, 0.01);
  EXPECT_NEAR(run.PlayerAt(99)["vel"][0].get<double>(), -6.0, 0.01);
  EXPECT_GT(run.PlayerAt(106)["vel"][0].get<double>(), 0.0);  // the target turned at once
  EXPECT_NEAR(run.PlayerAt(129)["vel"][0].get<double>(), 6.0, 0.01);
}

TEST(SandboxRun, AJumpTakesOffOnceLandsOnceAndClearsThreeTiles) {
  const Trace run = RunSandbox("@10 key Space down\n@100 key Space up\n", 120);
  int takeOffs = 0, landings = 0;
  for (auto& e : run.Of("event")) {
    takeOffs += e["name"] == "PlayerLeaveGroundEvent";
    landings += e["name"] == "PlayerStartTouchGroundEvent";
  }
  EXPECT_EQ(takeOffs, 1);
  EXPECT_EQ(landings, 1);
  double top = -100;
  for (auto& p : run.Of("player")) top = std::max(top, p["pos"][1].get<double>());
  const double rise = top - run.PlayerAt(5)["pos"][1].get<double>();
  EXPECT_GT(rise, 3.0);
  EXPECT_LT(rise, 3.5);
}

}  // namespace
