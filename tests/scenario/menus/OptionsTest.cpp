// The options screen as a player uses it, and what its choices do in a level:
// the real program, the real scenes, the settings store in a data folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunBinary.hpp"
#include "TempAssets.hpp"

using nlohmann::json;
using testing_support::TempDir;

namespace {

std::vector<json> Play(const TempDir& data, const std::string& scene, const std::string& script, int frames,
                       bool player = false) {
  TempDir scripts;
  scripts.Write("input.txt", script);
  std::vector<std::string> args{"--headless",
                                "--assets",
                                WARPLING_SOURCE_DIR "/assets",
                                "--data-dir",
                                data.Path().string(),
                                "--scene",
                                scene,
                                "--frames",
                                std::to_string(frames),
                                "--input",
                                (scripts.Path() / "input.txt").string(),
                                "--trace",
                                "-"};
  if (player) args.push_back("--trace-player");
  const auto r = testing_support::RunWarpling(args);
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<json> lines;
  for (const auto& l : r.Lines()) lines.push_back(json::parse(l));
  return lines;
}

// How far the character runs right between two frames of a level.
double Ran(const std::vector<json>& lines, long from, long to) {
  double a = 0, b = 0;
  for (const auto& l : lines) {
    if (l["type"] != "player") continue;
    if (l["frame"] == from) a = l["pos"][0];
    if (l["frame"] == to) b = l["pos"][0];
  }
  return b - a;
}

std::string Hold(const std::string& key) { return "@10 key " + key + " down\n@70 key " + key + " up\n"; }

TEST(Options, TheScreenStoresTheAssistsAndTakesKeysAndTheLevelFollows) {
  TempDir data;
  const auto menu = Play(data, "Menu",
                         "@5 press options\n@10 press optionJumps\n@15 press optionSpeed\n@20 press optionSpeed\n"
                         "@25 press optionSpeed\n@30 press optionKeyRight\n@34 key L down\n@35 key L up\n"
                         "@40 press optionKeyLeft\n@44 key L down\n@45 key L up\n"
                         "@50 key Escape down\n@51 key Escape up\n",
                         70);
  std::vector<std::string> writes;
  std::string message;
  bool panelAtEnd = false;
  for (const auto& l : menu) {
    if (l["type"] == "prefs") writes.push_back(l["key"].get<std::string>() + "=" + l["value"].dump());
    if (l["type"] == "ui") {
      panelAtEnd = false;
      for (const auto& e : l["elements"]) {
        if (e["name"] == "optionsMessage" && e.contains("text") && !e["text"].get<std::string>().empty())
          message = e["text"];
        panelAtEnd = panelAtEnd || e["name"] == "OptionsPanel";
      }
    }
  }
  EXPECT_EQ(writes, (std::vector<std::string>{"assist_forgiving_jumps=1", "assist_game_speed=90",
                                              "assist_game_speed=75", "assist_game_speed=60", "key_right=\"L\""}))
      << "L for Left too is refused: it is Right's now";
  EXPECT_EQ(message, "L is already Right's key");
  EXPECT_FALSE(panelAtEnd) << "Escape closed the screen";
  EXPECT_EQ(menu.back()["type"], "end");
  EXPECT_EQ(menu.back()["frame"], 69) << "and did not quit the game";

  // In a level: the new key runs, the old one no longer does, at 60 % of the distance.
  TempDir fresh;
  const double normal = Ran(Play(fresh, "Level1", Hold("Right"), 70, true), 40, 64);
  const double slowed = Ran(Play(data, "Level1", Hold("L"), 70, true), 40, 64);
  const double oldKey = Ran(Play(data, "Level1", Hold("Right"), 70, true), 40, 64);
  ASSERT_GT(normal, 2.0);
  EXPECT_NEAR(slowed / normal, 0.6, 0.01);
  EXPECT_NEAR(oldKey, 0, 1e-3);
}

TEST(Options, ResetBringsTheDefaultKeysBackAndEscapeKeepsAKey) {
  TempDir data;
  Play(data, "Menu", "@5 press options\n@10 press optionKeyJump\n@14 key K down\n@15 key K up\n", 30);
  const auto lines = Play(data, "Menu",
                          "@5 press options\n@10 press optionKeyPause\n@14 key Escape down\n@15 key Escape up\n"
                          "@16 press optionKeyRight\n@19 pad East down\n@20 pad East up\n"
                          "@24 press optionResetKeys\n",
                          40);
  std::map<std::string, std::string> labels;
  for (const auto& l : lines)
    if (l["type"] == "ui" && l["frame"] < 24)
      for (const auto& e : l["elements"])
        if (e.contains("text")) labels[e["name"]] = e["text"];
  EXPECT_EQ(labels["optionKeyJumpText"], "Jump: K") << "kept from the first run";
  EXPECT_EQ(labels["optionKeyPauseText"], "Pause: Escape") << "Escape kept the old key";
  EXPECT_EQ(labels["optionKeyRightText"], "Right: Right / D") << "a gamepad's button kept the old key";
  std::string jumpAtEnd;
  for (const auto& l : lines)
    if (l["type"] == "ui")
      for (const auto& e : l["elements"])
        if (e["name"] == "optionKeyJumpText") jumpAtEnd = e["text"];
  EXPECT_EQ(jumpAtEnd, "Jump: Space / Up / W");
  const auto level = Play(data, "Level1", "@20 key Space down\n@21 key Space up\n", 40, true);
  double highest = -100;
  for (const auto& l : level)
    if (l["type"] == "player") highest = std::max(highest, l["pos"][1].get<double>());
  EXPECT_GT(highest, -1.5) << "Space jumps again after the reset";
}

}  // namespace
