// What a thumb does to the level's on-screen controls: the teleporter takes
// only a fresh touch, "leave" only a lift on it, a touch just off a plate
// still counts, and a control hidden under a finger lets go.
#include <gtest/gtest.h>

#include "ScriptedRun.hpp"

using testing_support::Trace;

namespace {

Trace Play(const std::string& script, int frames, const std::string& scene = "Level3",
           const std::vector<std::string>& extra = {}) {
  testing_support::TempDir data;
  return testing_support::PlayScript(scene, frames, script, data.Path(), extra);
}

int Placed(const Trace& t) {
  int n = 0;
  for (const auto& s : t.Of("sfx")) n += s["name"] == "teleporterInstantiate";
  return n;
}

// Plate centres at 1280x720, as fractions of the window.
const std::string JUMP = "0.948 0.926", TELEPORTER = "0.844 0.926", LEAVE = "0.048 0.086", MIDDLE = "0.5 0.5";

TEST(TouchControls, TheTeleporterTakesOnlyAFreshTouchAndLeaveOnlyALiftOnIt) {
  struct Case {
    const char* what;
    std::string script;
    int placed;
    const char* scene;  // where the run ends
  };
  const Case cases[] = {
      {"a tap on the teleporter", "@20 tap teleporter\n", 1, "Level3"},
      {"a jumping thumb slid onto the teleporter",
       "@20 touch 0 down " + JUMP + "\n@24 touch 0 move " + TELEPORTER + "\n@30 touch 0 up " + TELEPORTER + "\n", 0,
       "Level3"},
      {"the same thumb lifted and put down again",
       "@20 touch 0 down " + JUMP + "\n@24 touch 0 move " + TELEPORTER + "\n@30 touch 0 up " + TELEPORTER +
           "\n@40 tap teleporter\n",
       1, "Level3"},
      {"a tap on leave", "@20 tap leave\n", 0, "LevelMenu"},
      {"leave held, slid away and lifted",
       "@20 touch 0 down " + LEAVE + "\n@56 touch 0 move " + MIDDLE + "\n@60 touch 0 up " + MIDDLE + "\n", 0, "Level3"},
      {"a finger slid onto leave and lifted there",
       "@20 touch 0 down " + MIDDLE + "\n@24 touch 0 move " + LEAVE + "\n@30 touch 0 up " + LEAVE + "\n", 0, "Level3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Trace t = Play(c.script, 120);
    EXPECT_EQ(Placed(t), c.placed);
    EXPECT_EQ(t.Of("scene").back()["name"], c.scene);
  }
}

// At 844x390, as on a phone held sideways: 8 pixels above the "right" plate and
// 15 above the "jump" plate are still those controls.
TEST(TouchControls, ATouchJustAbovePlateStillActs) {
  const std::vector<std::string> phone{"--window", "844x390"};
  const Trace run = Play("@20 touch 0 down 0.130 0.835\n@60 touch 0 up 0.130 0.835\n", 61, "Level1", phone);
  EXPECT_EQ(run.Count("event", "MobileControllerEnterEvent", 20), 1);
  EXPECT_GT(run.PlayerAt(60)["pos"][0].get<double>(), run.PlayerAt(20)["pos"][0].get<double>() + 1) << "ran right";
  const Trace jump = Play("@20 touch 0 down 0.957 0.817\n@40 touch 0 up 0.957 0.817\n", 41, "Level1", phone);
  EXPECT_EQ(jump.FrameOf("event", "PlayerLeaveGroundEvent"), 20);
}

TEST(TouchControls, AControlHiddenUnderAFingerLetsGo) {
  // A thumb holds "right"; a key is pressed: the controls hide and the run stops.
  const Trace t = Play("@20 touch 0 down 0.159 0.926\n@40 key Return down\n@41 key Return up\n", 90, "Level1");
  EXPECT_EQ(t.Count("event", "MobileControllerExitEvent", 40), 1);
  EXPECT_NEAR(t.PlayerAt(89)["vel"][0].get<double>(), 0, 1e-3) << "the character stopped";
}

}  // namespace
