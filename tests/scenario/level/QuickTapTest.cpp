// Taps that go down and up between two frames, as a phone's quick tap, a
// trackpad's tap-to-click or a browser's touch events arrive: the on-screen
// controls still see the finger enter and leave.
#include <gtest/gtest.h>

#include "ScriptedRun.hpp"

using testing_support::Trace;

namespace {

Trace Play(const std::string& script, int frames, const std::string& scene = "Level1") {
  testing_support::TempDir data;
  return testing_support::PlayScript(scene, frames, script, data.Path());
}

// The centre of the on-screen "jump" control, as fractions of the window.
const char* JUMP_AT = "0.914 0.847";

TEST(QuickTap, ATapOnLeaveWithinOneFrameLeavesTheLevel) {
  const Trace run = Play("@30 tap leave\n", 90);
  EXPECT_EQ(run.Count("event", "MobileControllerEnterEvent", 30), 1);
  EXPECT_EQ(run.Count("event", "MobileControllerExitEvent", 30), 1);
  const auto scenes = run.Of("scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1]["name"], "LevelMenu");
}

TEST(QuickTap, ASecondFingersTapOnJumpCutsTheRise) {
  // One finger holds "jump" from frame 20: the character takes off and rises.
  const std::string hold = std::string("@20 touch 0 down ") + JUMP_AT + "\n";
  const Trace held = Play(hold, 40);
  const Trace tapped = Play(hold + "@26 tap jump\n", 40);
  ASSERT_EQ(tapped.FrameOf("event", "MobileControllerExitEvent"), 26);
  const double rising = held.PlayerAt(26)["vel"][1];
  ASSERT_GT(rising, 1.0) << "the held jump is still rising";
  EXPECT_NEAR(tapped.PlayerAt(26)["vel"][1].get<double>(), rising * 0.6, 1e-4) << "the tap's release cut the rise";
}

TEST(QuickTap, TheTouchThatBringsHiddenControlsBackCounts) {
  // A key hides the on-screen controls; the next touch lands on "jump" in
  // the same frame that shows them again, and the character takes off.
  const Trace run = Play(std::string("@5 key Right down\n@6 key Right up\n@40 touch 0 down ") + JUMP_AT +
                             "\n@50 touch 0 up " + JUMP_AT + "\n",
                         60);
  EXPECT_EQ(run.Count("event", "MobileControllerEnterEvent", 40), 1);
  EXPECT_EQ(run.Count("event", "PlayerLeaveGroundEvent", 40), 1) << "the jump is taken in the frame of the touch";
  EXPECT_EQ(run.Count("event", "MobileControllerExitEvent", 50), 1);
}

TEST(QuickTap, AClickWithinOneFrameOpensALevel) {
  // Level buttons test the pointer themselves: a click that went down and up
  // between two frames still pressed the first one.
  const Trace run = Play("@10 mouse down 0.203 0.368\n@10 mouse up 0.203 0.368\n", 60, "LevelMenu");
  const auto scenes = run.Of("scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1]["name"], "Level1");
}

}  // namespace
