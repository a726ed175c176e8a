// Taps that go down and up between two frames, as a phone's quick tap, a
// trackpad's tap-to-click or a browser's touch events arrive: the on-screen
// controls still see the finger enter and leave.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunBinary.hpp"
#include "TempAssets.hpp"

using nlohmann::json;
using testing_support::RunWarpling;
using testing_support::TempDir;

namespace {

struct Played {
  std::vector<json> lines;
  std::vector<json> Of(const std::string& type) const {
    std::vector<json> out;
    for (auto& l : lines)
      if (l["type"] == type) out.push_back(l);
    return out;
  }
  // The character's state at the end of the frame that ran at that game time.
  json PlayerAt(double time) const {
    for (auto& p : Of("player"))
      if (p["time"] == time) return p;
    return {};
  }
  json First(const std::string& event) const {
    for (auto& e : Of("event"))
      if (e["name"] == event) return e;
    return {};
  }
  int Count(const std::string& event, long frame) const {
    int n = 0;
    for (auto& e : Of("event")) n += e["name"] == event && e["frame"] == frame;
    return n;
  }
};

Played Play(const std::string& script, int frames, const std::string& scene = "Level1") {
  TempDir files;
  files.Write("input.txt", script);
  auto r =
      RunWarpling({"--headless", "--assets", WARPLING_SOURCE_DIR "/assets", "--data-dir",
                   (files.Path() / "data").string(), "--scene", scene, "--frames", std::to_string(frames), "--input",
                   (files.Path() / "input.txt").string(), "--trace", "-", "--trace-events", "--trace-player"});
  EXPECT_EQ(r.status, 0) << r.err;
  Played run;
  for (auto& l : r.Lines()) run.lines.push_back(json::parse(l));
  return run;
}

// The centre of the on-screen "jump" control, as fractions of the window.
const char* JUMP_AT = "0.914 0.847";

TEST(QuickTap, ATapOnLeaveWithinOneFrameLeavesTheLevel) {
  const Played run = Play("@30 tap leave\n", 90);
  EXPECT_EQ(run.Count("MobileControllerEnterEvent", 30), 1);
  EXPECT_EQ(run.Count("MobileControllerExitEvent", 30), 1);
  const auto scenes = run.Of("scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1]["name"], "LevelMenu");
}

TEST(QuickTap, ASecondFingersTapOnJumpCutsTheRise) {
  // One finger holds "jump" from frame 20: the character takes off and rises.
  const std::string hold = std::string("@20 touch 0 down ") + JUMP_AT + "\n";
  const Played held = Play(hold, 40);
  const Played tapped = Play(hold + "@26 tap jump\n", 40);
  const json release = tapped.First("MobileControllerExitEvent");
  ASSERT_EQ(release["frame"], 26);
  const double at = release["time"];
  const double rising = held.PlayerAt(at)["vel"][1];
  ASSERT_GT(rising, 1.0) << "the held jump is still rising";
  EXPECT_NEAR(tapped.PlayerAt(at)["vel"][1].get<double>(), rising * 0.6, 1e-4) << "the tap's release cut the rise";
}

TEST(QuickTap, TheTouchThatBringsHiddenControlsBackCounts) {
  // A key hides the on-screen controls; the next touch lands on "jump" in
  // the same frame that shows them again, and the character takes off.
  const Played run = Play(std::string("@5 key Right down\n@6 key Right up\n@40 touch 0 down ") + JUMP_AT +
                              "\n@50 touch 0 up " + JUMP_AT + "\n",
                          60);
  EXPECT_EQ(run.Count("MobileControllerEnterEvent", 40), 1);
  EXPECT_EQ(run.Count("PlayerLeaveGroundEvent", 40), 1) << "the jump is taken in the frame of the touch";
  EXPECT_EQ(run.Count("MobileControllerExitEvent", 50), 1);
}

TEST(QuickTap, AClickWithinOneFrameOpensALevel) {
  // Level buttons test the pointer themselves: a click that went down and up
  // between two frames still pressed the first one.
  const Played run = Play("@10 mouse down 0.203 0.368\n@10 mouse up 0.203 0.368\n", 60, "LevelMenu");
  const auto scenes = run.Of("scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1]["name"], "Level1");
}

}  // namespace
