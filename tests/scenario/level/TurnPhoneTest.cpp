// A phone held upright: the game asks to be turned and stands still behind
// that screen, and goes on where it was once turned back.
#include <gtest/gtest.h>

#include "ScriptedRun.hpp"

using testing_support::Trace;

namespace {

Trace Play(const std::string& script, int frames, const std::string& scene,
           const std::vector<std::string>& extra = {}) {
  testing_support::TempDir data;
  return testing_support::PlayScript(scene, frames, script, data.Path(), extra);
}

// The trace writes the interface when it changes: the last picture by then.
bool NoticeShown(const Trace& t, long frame) {
  bool shown = false;
  for (const auto& l : t.Of("ui")) {
    if (l["frame"] > frame) break;
    shown = false;
    for (const auto& e : l["elements"]) shown = shown || e["name"] == "TurnPhoneTitle";
  }
  return shown;
}

double X(const Trace& t, long frame) { return t.PlayerAt(frame)["pos"][0].get<double>(); }

TEST(TurnPhone, TurnedUprightTheLevelStandsStillAndGoesOnWhereItWasWhenTurnedBack) {
  const Trace t = Play("@10 key Right down\n@30 window 720x1280\n@90 window 1280x720\n", 120, "Level1");
  EXPECT_FALSE(NoticeShown(t, 29));
  EXPECT_TRUE(NoticeShown(t, 30));
  EXPECT_GT(X(t, 29), X(t, 10)) << "running until then";
  EXPECT_NEAR(X(t, 89), X(t, 31), 1e-6) << "the level stood still while upright";
  EXPECT_FALSE(NoticeShown(t, 90));
  EXPECT_GT(X(t, 119), X(t, 89) + 1) << "and runs on from there";
  EXPECT_EQ(t.Of("scene").size(), 1u) << "no reload";
}

TEST(TurnPhone, AWindowUprightFromTheStartShowsTheNoticeOnMenusAndLevels) {
  for (const char* scene : {"Menu", "LevelMenu", "Level1"}) {
    SCOPED_TRACE(scene);
    const Trace t = Play("@10 key Right down\n", 60, scene, {"--window", "390x844"});
    EXPECT_TRUE(NoticeShown(t, 1));
    EXPECT_TRUE(NoticeShown(t, 59));
    if (!t.PlayerAt(59).is_null()) {
      EXPECT_NEAR(X(t, 59), X(t, 1), 1e-6);
    }
  }
}

// A resume pressed while upright does not set the level going behind the notice.
TEST(TurnPhone, APausedLevelStaysPausedAndAResumeKeyWaitsForTheTurn) {
  const Trace t = Play(
      "@10 key Escape down\n@11 key Escape up\n@20 window 720x1280\n@30 key Escape down\n"
      "@31 key Escape up\n@32 key Right down\n@60 window 1280x720\n",
      100, "Level1");
  EXPECT_NEAR(X(t, 59), X(t, 10), 1e-6) << "nothing moved while upright";
  EXPECT_GT(X(t, 99), X(t, 59) + 1) << "the resume pressed meanwhile counts once turned";
}

}  // namespace
