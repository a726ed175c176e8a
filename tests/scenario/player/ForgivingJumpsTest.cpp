// Jumps forgive by default: a jump pressed a little before landing, or a
// little after the feet leave a ledge, still takes off. "Exact jumps" keeps
// the strict timing, and the older stored switch keeps its meaning.
#include <gtest/gtest.h>

#include "EventSystem/Event/PlayerEvent/PlayerLeaveGroundEvent.hpp"
#include "Helpers/AssistOptions.hpp"
#include "SandboxFixture.hpp"
#include "ScriptedRun.hpp"
#include "engine/Core/SettingsStore.hpp"

using player_tests::Sandbox;
using testing_support::PlayScript;
using testing_support::TempDir;
using testing_support::Trace;

namespace {

// Level3 opens on a rim; running left drops the character into the well.
constexpr const char* RUN_OFF_THE_RIM = "@10 key Left down\n";
constexpr int FRAMES = 150;

Trace PlayLevel3(const std::string& script, bool exact) {
  TempDir data;
  if (exact) data.Write("settings.json", R"({"assist_exact_jumps": 1})");
  return PlayScript("Level3", FRAMES, script, data.Path());
}

std::string PressAt(int frame) {
  return "@" + std::to_string(frame) + " key Space down\n@" + std::to_string(frame + 1) + " key Space up\n";
}

int TakeOffs(const Trace& t) {
  int n = 0;
  for (auto& e : t.Of("event")) n += e["name"] == "PlayerLeaveGroundEvent";
  return n;
}

TEST(ForgivingJumps, APressFiveFramesBeforeLandingOrAfterTheVisibleDropTakesOffUnlessJumpsAreExact) {
  // Where the drop and the landing come, measured once without any press:
  // the drop is the first frame the drawn character sinks below the rim.
  const Trace plain = PlayLevel3(RUN_OFF_THE_RIM, false);
  const double rim = plain.PlayerAt(9)["pos"][1];
  int drop = -1;
  for (int f = 10; f < FRAMES && drop < 0; ++f)
    if (plain.PlayerAt(f)["pos"][1].get<double>() < rim - 0.005) drop = f;
  const int landing = plain.FrameOf("event", "PlayerStartTouchGroundEvent");
  ASSERT_GT(drop, 20);
  ASSERT_GT(landing, drop + 20) << "a fall long enough to press into";
  ASSERT_EQ(TakeOffs(plain), 0);

  for (bool exact : {false, true}) {
    SCOPED_TRACE(exact ? "exact jumps" : "by default");
    EXPECT_EQ(TakeOffs(PlayLevel3(std::string(RUN_OFF_THE_RIM) + PressAt(drop + 5), exact)), exact ? 0 : 1)
        << "pressed five frames after the drop";
    const Trace early = PlayLevel3(std::string(RUN_OFF_THE_RIM) + PressAt(landing - 5), exact);
    ASSERT_EQ(early.FrameOf("event", "PlayerStartTouchGroundEvent"), landing);
    EXPECT_EQ(TakeOffs(early), exact ? 0 : 1) << "pressed five frames before landing";
  }
}

TEST(ForgivingJumps, TheOlderSwitchKeepsItsMeaningUntilExactJumpsAreChosen) {
  using AssistOptions::EXACT_JUMPS;
  using AssistOptions::FORGIVING_JUMPS;
  struct Case {
    const char* what;
    std::map<std::string, int> stored;
    bool forgiving;
  } cases[] = {
      {"nothing stored", {}, true},
      {"exact chosen", {{EXACT_JUMPS, 1}}, false},
      {"exact let go", {{EXACT_JUMPS, 0}}, true},
      {"forgiving chosen before exact was a choice", {{FORGIVING_JUMPS, 1}, {EXACT_JUMPS, 1}}, true},
      {"the older default", {{FORGIVING_JUMPS, 0}}, true},
  };
  for (const auto& c : cases) {
    engine::SettingsStore settings;
    for (auto& [key, value] : c.stored) settings.SetInt(key, value);
    EXPECT_EQ(AssistOptions::ForgivingJumps(settings), c.forgiving) << c.what;
  }
  engine::SettingsStore settings;
  settings.SetInt(FORGIVING_JUMPS, 1);
  AssistOptions::SetExactJumps(settings, true);
  EXPECT_FALSE(AssistOptions::ForgivingJumps(settings)) << "the player's new choice wins";
  EXPECT_FALSE(settings.HasKey(FORGIVING_JUMPS));
  AssistOptions::SetExactJumps(settings, false);
  EXPECT_TRUE(AssistOptions::ForgivingJumps(settings));
}

class ForgivingJumpsInPlace : public Sandbox {
 protected:
  ForgivingJumpsInPlace() {
    bus->AddEventListener<PlayerLeaveGroundEvent>([this](const PlayerLeaveGroundEvent&) { ++takeOffs; });
  }
  // Fed between frames: the press belongs to the next frame.
  void Tap() {
    engine.GetInput().SetKey("Space", true);
    engine.RunFrame(DT);
    engine.GetInput().SetKey("Space", false);
  }
  void Rest(engine::Vec2 at) {
    engine.GetInput().ReleaseAll();
    Place(at);
    Frames(30);
  }
  int takeOffs = 0;
};

TEST_F(ForgivingJumpsInPlace, NoJumpComesOutOfThinAirOrAWallOrTwice) {
  // A press long before landing is forgotten; a jump's own take-off is no ledge.
  Place({0.5f, 3.0f});
  Frames(12);
  Tap();
  Frames(60);
  EXPECT_EQ(takeOffs, 0) << "pressed well before the landing";
  Rest(ON_FLOOR);
  takeOffs = 0;
  Tap();
  Frames(10);
  Tap();  // in the air, rising: no second jump from the ground left behind
  Frames(3);
  EXPECT_EQ(takeOffs, 1);
  // Falling past the sandbox block's right side (at x 29), touching it: a
  // wall beside the feet is no ground.
  Rest(ON_FLOOR);
  takeOffs = 0;
  Place({29.4f, -0.5f});
  Frames(3);
  Tap();
  Frames(3);
  EXPECT_EQ(takeOffs, 0);
}

}  // namespace
