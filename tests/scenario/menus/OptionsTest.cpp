// The options screen as a player uses it, and what its choices do in a level:
// the real program, the real scenes, the settings store in a data folder.
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "Helpers/DisplayHelper.hpp"
#include "ScriptedRun.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Render/RenderModule.hpp"

using nlohmann::json;
using testing_support::TempDir;

namespace {

// Runs the whole program for `frames` frames and returns its parsed trace lines. Settings live in
// the data folder, so passing the same folder again acts as a restart with the stored choices, and
// a new folder gives the defaults.
std::vector<json> Play(const TempDir& data, const std::string& scene, const std::string& script, int frames,
                       const std::string& window = "1280x720") {
  return testing_support::PlayScript(scene, frames, script, data.Path(), {"--window", window}).lines;
}

// How far the character runs right between two frames of a level.
double Ran(const std::vector<json>& lines, long from, long to) {
  // A frame with no player line leaves its end at 0, so both frames have to lie within the run,
  // with the character present. Running left gives a negative result.
  double a = 0, b = 0;
  for (const auto& l : lines) {
    if (l["type"] != "player") continue;
    if (l["frame"] == from) a = l["pos"][0];
    if (l["frame"] == to) b = l["pos"][0];
  }
  return b - a;
}

// Where an element of the last interface line before `frame` starts, in window pixels.
double LeftEdge(const std::vector<json>& lines, const std::string& element, long frame) {
  // Stays -1 if the element was never listed. Otherwise later lines overwrite earlier ones, and an
  // element that has disappeared keeps its last position.
  double x = -1;
  for (const auto& l : lines)
    if (l["type"] == "ui" && l["frame"] < frame)
      for (const auto& e : l["elements"])
        if (e["name"] == element) x = e["rect"][0];
  return x;
}

// The runs that use this last 70 frames, 0 to 69, so the release at 70 never comes and the key is
// down throughout the measured frames.
std::string Hold(const std::string& key) { return "@10 key " + key + " down\n@70 key " + key + " up\n"; }

TEST(Options, TheScreenStoresTheAssistsAndTakesKeysAndTheLevelFollows) {
  TempDir data;
  const auto menu = Play(data, "Menu",
                         "@5 click options\n@10 click optionJumps\n@15 click optionSpeed\n@20 click optionSpeed\n"
                         "@25 click optionSpeed\n@30 click optionKeyRight\n@34 key L down\n@35 key L up\n"
                         "@40 click optionKeyLeft\n@44 key L down\n@45 key L up\n"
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
  EXPECT_EQ(writes, (std::vector<std::string>{"assist_exact_jumps=1", "assist_game_speed=90", "assist_game_speed=75",
                                              "assist_game_speed=60", "key_right=\"L\""}))
      << "L for Left too is refused: it is Right's now";
  EXPECT_EQ(message, "L is already Right's key");
  EXPECT_FALSE(panelAtEnd) << "Escape closed the screen";
  EXPECT_EQ(menu.back()["type"], "end");
  EXPECT_EQ(menu.back()["frame"], 69) << "and did not quit the game";

  // In a level: the new key runs, the old one no longer does, at 60 % of the distance.
  TempDir fresh;
  const double normal = Ran(Play(fresh, "Level1", Hold("Right"), 70), 40, 64);
  const double slowed = Ran(Play(data, "Level1", Hold("L"), 70), 40, 64);
  const double oldKey = Ran(Play(data, "Level1", Hold("Right"), 70), 40, 64);
  ASSERT_GT(normal, 2.0);
  EXPECT_NEAR(slowed / normal, 0.6, 0.01);
  EXPECT_NEAR(oldKey, 0, 1e-3);
}

TEST(Options, ResetBringsTheDefaultKeysBackAndEscapeKeepsAKey) {
  TempDir data;
  Play(data, "Menu", "@5 click options\n@10 click optionKeyJump\n@14 key K down\n@15 key K up\n", 30);
  const auto lines = Play(data, "Menu",
                          "@5 click options\n@10 click optionKeyPause\n@14 key Escape down\n@15 key Escape up\n"
                          "@16 click optionKeyRight\n@19 pad East down\n@20 pad East up\n"
                          "@24 click optionResetKeys\n",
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
  const auto level = Play(data, "Level1", "@20 key Space down\n@21 key Space up\n", 40);
  double highest = -100;
  for (const auto& l : level)
    if (l["type"] == "player") highest = std::max(highest, l["pos"][1].get<double>());
  EXPECT_GT(highest, -1.5) << "Space jumps again after the reset";
}

// On a 19.5:9 phone (1170x540) the 16:9 frame is 960 wide with 105-pixel bars.
TEST(Options, FillScreenOffKeepsTheFrameAtOnceInALevelAndAfterARestart) {
  TempDir data;
  const auto paused =
      Play(data, "Level1", "@5 press pause\n@10 press pauseOptions\n@15 press optionFill\n", 20, "1170x540");
  std::vector<std::string> writes;
  for (const auto& l : paused)
    if (l["type"] == "prefs") writes.push_back(l["key"].get<std::string>() + "=" + l["value"].dump());
  EXPECT_EQ(writes, (std::vector<std::string>{"fill_screen_is_enable=0"}));
  EXPECT_LT(LeftEdge(paused, "left", 15), 20) << "the screen is filled until then";
  EXPECT_EQ(LeftEdge(paused, "left", 20), 105) << "the controls' touch zones moved into the frame at once";
  EXPECT_EQ(LeftEdge(paused, "pause", 20), 1170 - 105 - 8 - 77);

  // After a restart: a thumb on the right control in the frame runs; one in the
  // bar, where the left control is on a filled screen, presses nothing.
  const std::string inBar = "@10 touch 1 down 0.0415 0.912\n@60 touch 1 up 0.0415 0.912\n";
  TempDir fresh;
  EXPECT_LT(Ran(Play(fresh, "Level1", inBar, 70, "1170x540"), 15, 55), -1) << "filled: that is the left control";
  EXPECT_NEAR(Ran(Play(data, "Level1", inBar, 70, "1170x540"), 15, 55), 0, 1e-3);
  const std::string onRight = "@10 touch 1 down 0.2107 0.912\n@60 touch 1 up 0.2107 0.912\n";
  EXPECT_GT(Ran(Play(data, "Level1", onRight, 70, "1170x540"), 15, 55), 1);
}

// Only a stored 0 asks for the frame: a missing or broken value fills the screen.
TEST(Options, AMissingOrBrokenFillScreenValueFillsTheScreen) {
  engine::Engine engine(engine::EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets"});
  engine::SettingsStore& settings = engine.GetSettings();
  engine::RenderModule& render = engine.GetModule<engine::RenderModule>();
  const std::string& key = DisplayHelper::FILL_SCREEN_IS_ENABLE;
  struct Case {
    const char* stored;  // nullptr: absent
    bool number, fills;
  };
  // A 0 stored as text counts like the number 0, while other text, the empty one included, fills
  // the screen.
  for (const Case c :
       {Case{nullptr, false, true}, Case{"1", true, true}, Case{"0", true, false}, Case{"-1", true, true},
        Case{"7", true, true}, Case{"bars", false, true}, Case{"0", false, false}, Case{"", false, true}}) {
    // The null pointer is tested first because a std::string must not be built from it.
    SCOPED_TRACE(c.stored ? std::string(c.number ? "" : "text ") + "'" + c.stored + "'" : "absent");
    // Clears the previous case's value; for the absent case this is the whole setup.
    settings.DeleteKey(key);
    if (c.stored && c.number) settings.SetInt(key, std::stoi(c.stored));
    else if (c.stored) settings.SetString(key, c.stored);
    // Starting from the opposite state makes Apply do the work: had it done nothing, the check
    // would fail.
    render.SetFillWindow(!c.fills);
    DisplayHelper::Apply(engine);
    EXPECT_EQ(render.FillsWindow(), c.fills);
  }
  DisplayHelper::SetFillScreenEnable(settings, false);
  // The fallback -5 is neither switch value, so a key that was never written would show.
  EXPECT_EQ(settings.GetInt(key, -5), 0) << "stored as the sound switches are: 1 or 0";
  DisplayHelper::SetFillScreenEnable(settings, true);
  EXPECT_EQ(settings.GetInt(key, -5), 1);
}

}  // namespace

namespace {

// The elements of the last interface line before `frame`, by name.
std::map<std::string, json> ShownBy(const std::vector<json>& lines, long frame) {
  std::map<std::string, json> out;
  for (const auto& l : lines)
    if (l["type"] == "ui" && l["frame"] < frame) {
      out.clear();
      for (const auto& e : l["elements"]) out[e["name"]] = e;
    }
  return out;
}

// A phone lists the on-screen controls' size and opacity in place of keys; a
// mouse or keyboard gets the keys.
TEST(Options, TouchListsTheControlsLooksInPlaceOfKeysAndTheLevelFollows) {
  TempDir data;
  const auto touched =
      Play(data, "Menu", "@40 tap options\n@50 tap optionControlsSize\n@55 tap optionControlsOpacity\n", 60, "844x390");
  auto shown = ShownBy(touched, 60);
  EXPECT_FALSE(shown.count("optionKeyJump")) << "no keys on a phone";
  EXPECT_FALSE(shown.count("optionResetKeys"));
  EXPECT_EQ(shown["optionControlsSizeText"]["text"], "Pad size: 125%");
  EXPECT_EQ(shown["optionControlsOpacityText"]["text"], "Pad opacity: 80%");

  TempDir fresh;
  const auto keys = Play(fresh, "Menu", "@40 mouse down 0.5 0.75\n@40 mouse up 0.5 0.75\n", 60);
  shown = ShownBy(keys, 60);
  ASSERT_TRUE(shown.count("optionKeyJumpText")) << "a mouse gets the keys";
  EXPECT_FALSE(shown.count("optionControlsSize"));

  // The level's zones grew by a quarter out of their corners.
  const auto level = Play(data, "Level1", "", 3);
  EXPECT_NEAR(ShownBy(level, 3)["right"]["rect"][0].get<double>(), 135 * 1.25, 1);
}

}  // namespace
