// The menus as a new player meets them: the real program, the real scenes,
// scripts that press elements by name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunBinary.hpp"
#include "TempAssets.hpp"
#include "engine/Engine.hpp"

using nlohmann::json;
using testing_support::TempDir;

namespace {

// The parsed output of one program run. Lines keep the order they were written in, so the queries
// below can tell what came before what. They read const json, where operator[] never adds a
// missing key, so a line must carry "type" to be looked at.
struct Trace {
  std::vector<json> lines;
  std::string err;
  std::vector<json> OfType(const std::string& type) const {
    std::vector<json> out;
    for (const auto& l : lines)
      if (l["type"] == type) out.push_back(l);
    return out;
  }
  std::vector<std::string> Scenes() const {
    std::vector<std::string> out;
    for (const auto& l : OfType("scene")) out.push_back(l["name"]);
    return out;
  }
  // The last interface listing before the given frame.
  json UiBefore(int frame) const {
    // Stays null when no listing precedes the frame. The bound is strict: with a press at frame
    // 10, UiBefore(10) gives the interface the press met and UiBefore(20) what it led to.
    json last;
    for (const auto& l : lines)
      if (l["type"] == "ui" && l["frame"] < frame) last = l;
    return last;
  }
  // Gives null for a name that is not listed, which the tests use as the sign of a hidden element.
  // The ui passed in must be a real listing, since indexing a const null throws.
  static json Element(const json& ui, const std::string& name) {
    for (const auto& e : ui["elements"])
      if (e["name"] == name) return e;
    return {};
  }
  // "scene Level1", "sfx buttonPressedUI", "prefs music_is_enable=0", in order.
  std::vector<std::string> Story() const {
    // Merges three line types into one list, so comparing it with an expected list also catches a
    // wrong order and an extra sound or write.
    std::vector<std::string> out;
    for (const auto& l : lines) {
      if (l["type"] == "scene") out.push_back("scene " + l["name"].get<std::string>());
      if (l["type"] == "sfx") out.push_back("sfx " + l["name"].get<std::string>());
      if (l["type"] == "prefs") out.push_back("prefs " + l["key"].get<std::string>() + "=" + l["value"].dump());
    }
    return out;
  }
};

class MenuProgram : public ::testing::Test {
 protected:
  // Writes the script to a file, runs the program on it and parses its trace. The checks in here
  // do not stop the run, because gtest's ASSERT macros need a function returning void.
  Trace Run(const std::vector<std::string>& options, const std::string& script, int frames) {
    // The counter rises first, so a test's runs use script1.txt, script2.txt and so on.
    const auto file = scripts.Path() / ("script" + std::to_string(++runs) + ".txt");
    scripts.Write(file.filename().string(), script);
    std::vector<std::string> args{"--headless",
                                  "--assets",
                                  std::string(WARPLING_SOURCE_DIR) + "/assets",
                                  "--data-dir",
                                  data.Path().string(),
                                  "--frames",
                                  std::to_string(frames),
                                  "--input",
                                  file.string(),
                                  "--trace",
                                  "-"};
    args.insert(args.end(), options.begin(), options.end());
    const auto r = testing_support::RunWarpling(args);
    EXPECT_EQ(r.status, 0) << r.err;
    Trace t;
    t.err = r.err;
    // Each output line must be JSON by itself; parse throws on anything else and the test fails.
    for (const auto& l : r.Lines()) t.lines.push_back(json::parse(l));
    for (const auto& l : t.OfType("log"))
      if (l["level"] != "info") ADD_FAILURE() << l.dump();
    return t;
  }
  // The first interface listing after the scene's activation.
  static json FirstUiOf(const Trace& t, const std::string& scene) {
    // Set again at every scene line, so a listing that follows a later scene is not taken for this
    // one's.
    bool in = false;
    for (const auto& l : t.lines) {
      if (l["type"] == "scene") in = l["name"] == scene;
      if (in && l["type"] == "ui") return l;
    }
    return {};
  }
  // Opened levels, as the level buttons' interactable flags tell.
  static std::vector<int> OpenLevels(const json& ui) {
    // The numbers are places on the page, not levels: place 1 on the second page is level 11. A
    // button missing from the listing counts as closed, as its flag reads null.
    std::vector<int> open;
    for (int n = 1; n <= 10; ++n)
      if (Trace::Element(ui, "LevelButton" + std::to_string(n))["interactable"] == true) open.push_back(n);
    return open;
  }

  // gtest builds a new fixture for every test, so tests start with their own folders, while
  // several Run calls inside one test share the saved data.
  TempDir data, scripts;
  int runs = 0;
};

TEST_F(MenuProgram, FreshPlayerGoesFromTheMenuToTheFirstLevel) {
  const Trace t = Run({}, "@30 press play\n@100 press LevelButton2\n@110 press LevelButton1\n", 200);
  // Stops the test on a mismatch, as the lookups below need the level menu to have been reached.
  ASSERT_EQ(t.Scenes(), (std::vector<std::string>{"StartScene", "Menu", "LevelMenu", "Level1"}));
  EXPECT_EQ(t.Story(),
            (std::vector<std::string>{"scene StartScene", "scene Menu", "sfx buttonPressedUI", "scene LevelMenu",
                                      "sfx refused", "sfx buttonPressedUI", "scene Level1"}))
      << "the locked level 2 refuses, without the click";
  const json menu = t.UiBefore(100);
  EXPECT_EQ(OpenLevels(menu), (std::vector<int>{1}));
  EXPECT_EQ(OpenLevels(FirstUiOf(t, "LevelMenu")), (std::vector<int>{1})) << "locked from the first listing on";
  EXPECT_EQ(Trace::Element(menu, "CollectibleCounter")["text"], "0/50");
  EXPECT_EQ(Trace::Element(menu, "PreviousLevels")["interactable"], false);
  EXPECT_EQ(Trace::Element(menu, "NextLevels")["interactable"], true);
  EXPECT_EQ(Trace::Element(t.UiBefore(30), "version")["text"], std::string("v") + engine::Engine::Version());
}

TEST_F(MenuProgram, PreparedProgressOpensLevelsAndCountsCollectibles) {
  {
    // The inner block destroys this engine before Run starts the program on the same data folder.
    engine::Engine prepare{engine::EngineOptions{.assetsDir = "no-assets", .dataDir = data.Path()}};
    prepare.GetLog().SetEchoToStderr(false);
    prepare.GetSettings().SetInt("levelProgression", 7);
    // Builds "1:0,2:1,3:0" and so on up to "50:0", with a comma before every entry but the first.
    // Three entries end in 1, hence the "3/50" below.
    std::string record;
    for (int level = 1; level <= 50; ++level)
      record +=
          (level > 1 ? "," : "") + std::to_string(level) + (level == 2 || level == 5 || level == 31 ? ":1" : ":0");
    prepare.GetSettings().SetString("collectible_data", record);
  }
  // The page turns at frame 10, so the press at frame 20 lands on level 17. On the first page the
  // same button would open level 7.
  const Trace t = Run({"--scene", "LevelMenu"}, "@10 press NextLevels\n@20 press LevelButton7\n", 60);
  const json first = t.UiBefore(10);
  EXPECT_EQ(OpenLevels(first), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  // Whole lines are compared, frame number included.
  EXPECT_EQ(t.OfType("ui").front(), first) << "the start-up listing already shows the locks";
  EXPECT_EQ(Trace::Element(first, "CollectibleCounter")["text"], "3/50");
  EXPECT_FALSE(Trace::Element(first, "Collectible2").is_null()) << "marker of level 2 shown";
  EXPECT_TRUE(Trace::Element(first, "Collectible3").is_null());
  const json second = t.UiBefore(20);
  EXPECT_EQ(Trace::Element(second, "LevelLabel1")["text"], "11");
  EXPECT_TRUE(OpenLevels(second).empty());
  EXPECT_EQ(Trace::Element(second, "PreviousLevels")["interactable"], true);
  EXPECT_EQ(t.Scenes(), (std::vector<std::string>{"LevelMenu"})) << "level 17 is locked";
}

TEST_F(MenuProgram, TogglesPersistAcrossARestart) {
  const Trace first = Run({"--scene", "Menu"}, "@10 press music\n@20 press sound\n", 30);
  EXPECT_EQ(first.Story(), (std::vector<std::string>{"scene Menu", "prefs music_is_enable=0", "sfx buttonPressedUI",
                                                     "prefs sfx_is_enable=0"}))
      << "switching sound off is silent";
  // The same script now gives the opposite values, because this run starts from the zeros the
  // first one stored.
  const Trace second = Run({"--scene", "Menu"}, "@10 press music\n@20 press sound\n", 30);
  EXPECT_EQ(second.Story(), (std::vector<std::string>{"scene Menu", "prefs music_is_enable=1", "prefs sfx_is_enable=1",
                                                      "sfx buttonPressedUI"}))
      << "both switches were still off; switching sound on is heard";
}

TEST_F(MenuProgram, PauseStopsTheLevelAndResumeGoesOn) {
  // Right is held from frame 0 and never released, so the character runs whenever time does.
  // Frames 30 and 55 both lie inside the pause from 20 to 60, and 75 lies after it.
  const Trace t =
      Run({"--scene", "Level1", "--trace-player"},
          "@0 key Right down\n@20 press pause\n@60 press pauseResume\n@90 press pause\n@100 press pauseRestart\n", 220);
  std::map<int, json> player;
  for (const auto& l : t.OfType("player")) player[l["frame"]] = l;
  EXPECT_EQ(player[30]["time"], player[55]["time"]) << "time stands still while paused";
  EXPECT_EQ(player[30]["pos"], player[55]["pos"]);
  EXPECT_GT(player[75]["pos"][0].get<double>(), player[55]["pos"][0].get<double>()) << "resumed";
  EXPECT_FALSE(Trace::Element(t.UiBefore(40), "pauseResume").is_null());
  EXPECT_TRUE(Trace::Element(t.UiBefore(70), "pauseResume").is_null());
  ASSERT_EQ(t.Scenes(), (std::vector<std::string>{"Level1", "Level1"})) << "restart reloads the level";
  // Restart is pressed while paused, so this holds only if the stopped time does not outlive the
  // reload. Frames count from 0, which makes 219 the last of 220.
  EXPECT_GT(player[219]["time"].get<double>(), player[200]["time"].get<double>()) << "at normal speed";
}

}  // namespace
