// The way back into a level is short: a death or R gives control back
// quickly, through the same wait, fade and reload, and only a level's first
// visit shows its title. Played by the real program over a script.
#include <gtest/gtest.h>

#include "ScriptedRun.hpp"

using testing_support::PlayScript;
using testing_support::TempDir;
using testing_support::Trace;

namespace {

// Running right from Level2's start meets its first spikes within a second.
constexpr const char* RUN_RIGHT = "@10 key Right down\n";

// The frames at which the level was loaded (the first is its opening).
std::vector<long> Loads(const Trace& t) {
  std::vector<long> frames;
  for (auto& l : t.Of("scene")) frames.push_back(l["frame"]);
  return frames;
}

// The first frame from `from` on at which the held run moves the character.
long ControlAfter(const Trace& t, long from) {
  const double start = t.PlayerAt(from)["pos"][0];
  for (long f = from + 1; f < from + 120; ++f)
    if (auto p = t.PlayerAt(f); !p.is_null() && p["pos"][0].get<double>() > start + 1e-4) return f;
  ADD_FAILURE() << "no control after frame " << from;
  return from + 1000;
}

// The title's text at the end of each frame the interface was traced.
std::map<long, std::string> Titles(const Trace& t) {
  std::map<long, std::string> titles;
  for (auto& l : t.Of("ui"))
    for (auto& e : l["elements"])
      if (e["name"] == "LevelInfo") titles[l["frame"]] = e.value("text", "");
  return titles;
}

TEST(QuickWayBack, DeathAndRestartGiveControlBackQuicklyAndTheTitleGreetsOnlyTheFirstVisit) {
  TempDir data;
  const Trace death = PlayScript("Level2", 150, RUN_RIGHT, data.Path());
  const long died = death.FrameOf("event", "PlayerDeathEvent");
  const auto deathLoads = Loads(death);
  ASSERT_GT(died, 0);
  ASSERT_GE(deathLoads.size(), 2u);
  const long deathToControl = ControlAfter(death, deathLoads[1]) - died;
  EXPECT_LE(deathToControl, 36) << "death to control within 0.6 s";
  EXPECT_GE(deathToControl, 25) << "the wait and the fade still play";

  const long pressed = 30;
  const Trace restart =
      PlayScript("Level2", 100, std::string(RUN_RIGHT) + "@30 key R down\n@31 key R up\n", data.Path());
  const auto restartLoads = Loads(restart);
  ASSERT_GE(restartLoads.size(), 2u);
  const long restartDeath = restart.FrameOf("event", "PlayerDeathEvent");
  ASSERT_TRUE(restartDeath < 0 || restartDeath > restartLoads[1]) << "R reloads before any death";
  const long restartToControl = ControlAfter(restart, restartLoads[1]) - pressed;
  EXPECT_LE(restartToControl, 30) << "R to control within 0.5 s";
  EXPECT_GE(restartToControl, 10) << "the fade still plays";

  for (const Trace* t : {&death, &restart}) {
    const auto titles = Titles(*t);
    const long reload = Loads(*t)[1];
    bool greeted = false;
    for (auto& [frame, text] : titles) {
      if (frame < reload) greeted = greeted || text == "Level 2";
      else EXPECT_EQ(text, "") << "frame " << frame << ": no title after the level is loaded again";
    }
    EXPECT_TRUE(greeted) << "the first visit shows the title";
  }
}

}  // namespace
