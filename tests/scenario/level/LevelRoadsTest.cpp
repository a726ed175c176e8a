// The roads of a level end, a death and a leave, through the headless game
// over the game's own scenes and an input script.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

#include "ScriptedRun.hpp"

using nlohmann::json;
using testing_support::PlayScript;
using testing_support::ReadTrace;
using testing_support::RunWarpling;
using testing_support::TempDir;
using testing_support::Trace;

namespace {

class LevelRoadsTest : public ::testing::Test {
 protected:
  Trace Run(const std::string& scene, int frames, const std::string& script) {
    Trace run = PlayScript(scene, frames, script, files.Path() / "data");
    for (auto& l : run.Of("log")) EXPECT_NE(l["level"], "error") << l.dump();
    return run;
  }
  TempDir files;
};

// Stands on the button until the left door is up, dashes through it, hops the step inside
// and walks into the exit.
const char* LEVEL1_TO_EXIT =
    "@10 key Left down\n@36 key Left up\n@90 key Left down\n@110 key Space down\n@128 key Space up\n"
    "@140 key Space down\n@158 key Space up\n";

TEST_F(LevelRoadsTest, TheExitLocksControlSavesProgressAtOnceAndOpensTheNextLevelHalfASecondLater) {
  const Trace run = Run("Level1", 480, LEVEL1_TO_EXIT);
  const int end = run.FrameOf("event", "LevelEndEvent");
  ASSERT_GT(end, 0);
  EXPECT_EQ(run.FrameOf("sfx", "endDoor"), end);
  int ends = 0;
  for (auto& e : run.Of("event")) ends += e["name"] == "LevelEndEvent";
  EXPECT_EQ(ends, 1) << "both of the character's volumes enter the door; it opens once";
  auto prefs = run.Of("prefs");
  ASSERT_EQ(prefs.size(), 5u) << "the unlock and the level's four records";
  EXPECT_EQ(prefs[0]["key"], "levelProgression");
  EXPECT_EQ(prefs[0]["value"], 2);
  for (auto& write : prefs) EXPECT_EQ(write["frame"], end);
  EXPECT_EQ(prefs[4]["key"], "record_tries_1");
  EXPECT_EQ(run.FrameOf("scene", "Level2"), end + 60) << "the fade-in plays for half a second";

  // Left is still held, but the character stays at the door.
  std::vector<double> xs;
  for (auto& p : run.Of("player"))
    if (p["frame"] > end && p["frame"] < end + 60) xs.push_back(p["pos"][0]);
  ASSERT_FALSE(xs.empty());
  EXPECT_NEAR(xs.front(), xs.back(), 0.05);

  // One music start, in Level1; none for Level2.
  auto music = run.Of("music");
  ASSERT_EQ(music.size(), 2u);
  EXPECT_LT(music.back()["frame"], end);
}

// The button is the lesson of the first level: no road that skips standing on it ends the level.
TEST_F(LevelRoadsTest, Level1IsNotBeatenWithoutWaitingOnItsButton) {
  const struct {
    const char* road;
    const char* script;
  } roads[] = {
      {"right over the steps",
       "@10 key Right down\n@68 key Space down\n@78 key Space up\n"
       "@114 key Space down\n@130 key Space up\n@182 key Space down\n@204 key Space up\n"},
      {"left over the button without stopping",
       "@10 key Left down\n@50 key Space down\n@68 key Space up\n"
       "@80 key Space down\n@98 key Space up\n"},
  };
  for (const auto& r : roads) {
    SCOPED_TRACE(r.road);
    EXPECT_EQ(Run("Level1", 420, r.script).FrameOf("event", "LevelEndEvent"), -1);
  }
}

TEST_F(LevelRoadsTest, ADeathReloadsTheSameLevelHalfASecondLaterWithTheCharacterBack) {
  const Trace run = Run("Level2", 300, "@10 key Right down\n@75 key Right up\n");
  const int death = run.FrameOf("event", "PlayerDeathEvent");
  ASSERT_GT(death, 0);
  EXPECT_EQ(run.FrameOf("sfx", "deathPlayer"), death);
  auto scenes = run.Of("scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1]["name"], "Level2");
  EXPECT_EQ(scenes[1]["frame"], death + 30) << "a quarter of a second's wait, then as long a fade";
  for (auto& p : run.Of("player"))
    EXPECT_FALSE(p["frame"] >= death && p["frame"] < death + 30) << "the character is gone: " << p.dump();
  EXPECT_TRUE(run.Of("prefs").empty());
  EXPECT_EQ(run.lines.back()["player"], json::array({-1.5, -2.485})) << "back at the start";
}

// A level tried from a file outside the build's list reloads that file
// after a death, not the listed level of the same name: the edited copy
// starts the character one unit further left.
TEST_F(LevelRoadsTest, ALevelFromAFileReloadsTheSameFileAfterADeath) {
  std::ifstream level(WARPLING_SOURCE_DIR "/assets/scenes/Level2.json");
  json edited = json::parse(level);
  for (auto& o : edited["objects"])
    if (o.value("template", "") == "Player") o["position"] = {-2.5, -2.5};
  files.Write("edit/Level2.json", edited.dump());
  files.Write("input.txt", "@10 key Right down\n@75 key Right up\n");
  auto r = RunWarpling({"--headless", "--assets", WARPLING_SOURCE_DIR "/assets", "--data-dir",
                        (files.Path() / "data").string(), "--scene-file", (files.Path() / "edit/Level2.json").string(),
                        "--frames", "300", "--input", (files.Path() / "input.txt").string(), "--trace", "-",
                        "--trace-events"});
  const Trace run = ReadTrace(r);
  for (auto& l : run.Of("log")) EXPECT_NE(l["level"], "error") << l.dump();
  const int death = run.FrameOf("event", "PlayerDeathEvent");
  ASSERT_GT(death, 0);
  auto scenes = run.Of("scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1]["name"], "Level2");
  EXPECT_EQ(scenes[1]["frame"], death + 30);
  EXPECT_EQ(run.lines.back()["player"], json::array({-2.5, -2.485})) << "back at the edited file's start";
}

// Every line carries the frame it happened in: what a frame's callbacks
// write (events, sounds, settings, logs) and what is traced after it (the
// character, the interface) share one number, the input script's, and
// game time is that frame's end.
TEST_F(LevelRoadsTest, EveryLineCarriesTheFrameItHappenedIn) {
  std::ifstream replay(WARPLING_SOURCE_DIR "/assets/replays/Level1.txt");
  const std::string script((std::istreambuf_iterator<char>(replay)), {});
  const Trace run = Run("Level1", 700, script);
  std::set<std::string> seen;
  for (auto& l : run.lines) {
    const long frame = l["frame"];
    const double time = l["time"];
    if (frame == 0 && time == 0) continue;  // start-up
    seen.insert(l["type"].get<std::string>());
    EXPECT_NEAR(time, (frame + 1) / 60.0, 1e-4) << l.dump();
  }
  for (const char* type : {"event", "sfx", "prefs", "log", "player", "ui", "scene", "end"})
    EXPECT_TRUE(seen.count(type)) << "no " << type << " line to check";
}

TEST_F(LevelRoadsTest, ReleasingLeaveGoesToTheLevelMenuOnceAndTurnsTheMusicToTheTitleTheme) {
  const Trace run = Run("Level1", 160, "@30 press leave\n@40 press leave\n");
  auto scenes = run.Of("scene");
  ASSERT_EQ(scenes.size(), 2u) << "the second release changes nothing";
  EXPECT_EQ(scenes[1]["name"], "LevelMenu");
  const int released = run.FrameOf("event", "MobileControllerExitEvent");
  ASSERT_GT(released, 30);
  // The overlay appears at once and its first half-second step runs in that frame.
  EXPECT_EQ(scenes[1]["frame"], released + 29);
  auto music = run.Of("music");
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music.back()["clip"], "title");
  EXPECT_EQ(music.back()["volume"], 0.2);
}

TEST_F(LevelRoadsTest, TheTitleThemeRunsThroughTheMenusAndGivesWayToTheTrackInTheFirstLevel) {
  const Trace run = Run("StartScene", 200, "@30 press play\n@90 press LevelButton1\n");
  auto scenes = run.Of("scene");
  ASSERT_EQ(scenes.size(), 4u);
  EXPECT_EQ(scenes[1]["name"], "Menu");
  EXPECT_EQ(scenes[1]["frame"], 0) << "straight from the start scene, without a fade";
  EXPECT_EQ(scenes[2]["name"], "LevelMenu");
  EXPECT_EQ(scenes[3]["name"], "Level1");
  auto music = run.Of("music");
  ASSERT_EQ(music.size(), 4u) << "the level select does not restart the theme";
  EXPECT_EQ(music[0]["clip"], "title");
  EXPECT_EQ(music[1]["volume"], 0.2);
  EXPECT_LT(music[1]["frame"], scenes[2]["frame"]);
  EXPECT_GT(music[2]["frame"], scenes[3]["frame"]);
  EXPECT_EQ(music[2]["clip"], "ingame");
  EXPECT_EQ(music[3]["volume"], 0.2);
}

}  // namespace

// A next level that cannot be loaded (its file cut short, or a template only
// it uses) leaves the finished level for the level select, which says so.
TEST_F(LevelRoadsTest, ABrokenNextLevelEndsInTheLevelSelectWithTheReasonShown) {
  const std::filesystem::path game = std::filesystem::path(WARPLING_SOURCE_DIR) / "assets";
  for (const char* broken : {"scenes/Level2.json", "templates/Spikes.json"}) {
    SCOPED_TRACE(broken);
    TempDir copy;
    std::filesystem::copy(game, copy.Path() / "assets", std::filesystem::copy_options::recursive);
    const std::filesystem::path file = copy.Path() / "assets" / broken;
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    const Trace run = ReadTrace(
        RunWarpling({"--headless", "--assets", (copy.Path() / "assets").string(), "--data-dir",
                     (copy.Path() / "data").string(), "--scene", "Level1", "--input",
                     (game / "replays" / "Level1.txt").string(), "--frames", "700", "--trace", "-", "--trace-events"}));
    const auto scenes = run.Of("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "LevelMenu");
    bool logged = false;
    for (auto& l : run.Of("log"))
      logged = logged || (l["level"] == "error" && l["message"].get<std::string>().find(broken) != std::string::npos);
    EXPECT_TRUE(logged) << "the error names the broken file";
    bool shown = false;
    for (auto& ui : run.Of("ui"))
      for (auto& e : ui["elements"]) shown = shown || e.value("text", "") == "Level 2 could not be loaded";
    EXPECT_TRUE(shown);
  }
}
