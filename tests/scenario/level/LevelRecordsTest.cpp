// The records a level keeps across finishes: the best time, the fewest
// teleporters and deaths, and the tries, saved with the level's end.
#include <set>

#include "EventSystem/Event/Level/LevelEndEvent.hpp"
#include "EventSystem/Event/PlayerEvent/PlayerDeath.hpp"
#include "Handlers/LevelEndBannerHandler.hpp"
#include "Helpers/LevelRecords.hpp"
#include "LevelWorld.hpp"
#include "LogCapture.hpp"
#include "Services/DataService.hpp"

using namespace level_testing;

namespace {

class LevelRecordsTest : public LevelWorld {
 protected:
  LevelRecordsTest() {
    for (const char* name : {"Level3", "Level4"}) assets.Scene(name, WiredScene(LEVEL_CONTROLLER));
    assets.Scene("LevelMenu", WiredScene(""));
  }
  LevelRecord Record(int level) { return LevelRecords(engine->GetSettings(), engine->GetLog()).Read(level); }
  // Dies once the given number of times (each a reload of the level), then
  // plays `seconds` and enters the exit.
  void Visit(const std::string& level, int deaths, double seconds) {
    engine->GetScenes().LoadScene(level);
    Frames(1);
    for (int i = 0; i < deaths; ++i) {
      Seconds(0.3);
      Send(PlayerDeathEvent());
      Send(PlayerDeathEvent());  // a second hazard in the same frame
      Seconds(0.5);
      EndFadeIn();
      Frames(2);
      ASSERT_EQ(SceneName(), level);
    }
    Seconds(seconds);
    Send(LevelEndEvent());
  }
  std::filesystem::path Settings() { return data.Path() / "settings.json"; }
  testing_support::TempDir data;
};

TEST_F(LevelRecordsTest, EachFigureKeepsItsBestAcrossVisitsAndTheTriesAddUp) {
  Start("LevelMenu", data.Path());
  Visit("Level3", 2, 4.0);  // three tries, two deaths, the last run 4 s long
  LevelRecord first = Record(3);
  ASSERT_TRUE(first.Finished());
  EXPECT_NEAR(*first.timeMs, 4000, 60);
  EXPECT_EQ(first.deaths, 2);
  EXPECT_EQ(first.teleporters, 0);
  EXPECT_EQ(first.tries, 3);

  Visit("Level3", 0, 6.0);  // slower, but without a death
  EXPECT_EQ(Record(3).timeMs, first.timeMs) << "a slower finish keeps the better time";
  EXPECT_EQ(Record(3).deaths, 0);
  EXPECT_EQ(Record(3).tries, 4);

  Visit("Level3", 1, 2.0);  // faster, with a death
  EXPECT_NEAR(*Record(3).timeMs, 2000, 60);
  EXPECT_EQ(Record(3).deaths, 0);
  EXPECT_EQ(Record(3).tries, 6);
  EXPECT_FALSE(Record(4).Finished()) << "another level's record is its own";

  // The whole record reached the disk with the level's end.
  engine::SettingsStore stored(Settings());
  EXPECT_EQ(stored.GetInt(LevelRecords::TriesKey(3)), 6);
  EXPECT_EQ(stored.GetInt(LevelRecords::TimeKey(3)), *Record(3).timeMs);
}

TEST_F(LevelRecordsTest, LeavingAVisitHalfwayStartsTheNextVisitAfresh) {
  Start("LevelMenu");
  engine->GetScenes().LoadScene("Level3");
  Frames(1);
  Send(PlayerDeathEvent());
  Seconds(0.5);
  EndFadeIn();
  Frames(2);
  engine->GetScenes().LoadScene("LevelMenu");  // left from the pause panel
  Frames(1);
  Visit("Level3", 0, 1.0);
  EXPECT_EQ(Record(3).deaths, 0);
  EXPECT_EQ(Record(3).tries, 1);
}

TEST_F(LevelRecordsTest, AnOldFileWithoutRecordsLoadsUnchangedAndBrokenRecordsAreLeftOutWithAWarning) {
  const std::string old = R"({"collectible_data": "1:1,2:0", "levelProgression": 4, "music_is_enable": 0})";
  data.Write("settings.json", old);
  Start("LevelMenu", data.Path());
  EXPECT_EQ(engine->GetSettings().GetInt("levelProgression"), 4);
  EXPECT_EQ(engine->GetSettings().GetString(DataService::COLLECTIBLE_DATA), "1:1,2:0");
  EXPECT_FALSE(Record(3).Finished());
  EXPECT_EQ(Record(3).tries, 0);

  data.Write("settings.json", R"({"record_time_3": 0, "record_teleporters_3": -2, "record_deaths_3": "none",
                                   "record_tries_3": "7", "levelProgression": 4})");
  Start("LevelMenu", data.Path());
  testing_support::LogCapture log(engine->GetLog());
  const LevelRecord broken = Record(3);
  EXPECT_FALSE(broken.timeMs);
  EXPECT_FALSE(broken.teleporters);
  EXPECT_FALSE(broken.deaths);
  EXPECT_EQ(broken.tries, 7) << "a number kept as text still counts";
  std::set<std::string> named;
  for (const auto& line : log.lines)
    for (const char* key : {"'record_time_3'", "'record_teleporters_3'", "'record_deaths_3'"})
      if (line.level == engine::LogLevel::Warning && line.message.find(key) != std::string::npos) named.insert(key);
  EXPECT_EQ(named.size(), 3u) << "each broken record is named";
  // A finish over them writes a sound record.
  Visit("Level3", 0, 1.0);
  EXPECT_TRUE(Record(3).Finished());
  EXPECT_EQ(Record(3).teleporters, 0);
  EXPECT_EQ(Record(3).deaths, 0);
  EXPECT_EQ(Record(3).tries, 8);
}

TEST(LevelEndBannerRecordLine, ANewBestOrTheTimeBesideTheBest) {
  struct Case {
    int32_t run;
    std::optional<int32_t> best;
    const char* line;
  } cases[] = {
      {12480, std::nullopt, "New best: 12.4 s"},  // the first finish; tenths are cut, never rounded up
      {9050, 12400, "New best: 9.0 s"},
      {13000, 12400, "Time: 13.0 s  Best: 12.4 s"},
      {12400, 12400, "Time: 12.4 s  Best: 12.4 s"},
  };
  for (const Case& c : cases) {
    LevelFinish run;
    run.timeMs = c.run;
    LevelRecord before;
    before.timeMs = c.best;
    EXPECT_EQ(LevelEndBannerHandler::RecordLine(run, before), c.line) << c.run;
  }
}

}  // namespace
