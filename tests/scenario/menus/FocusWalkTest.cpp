// Every menu walked end to end by the keyboard alone and by a gamepad alone:
// the focus moves, presses and goes back through the real program and scenes.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "RunBinary.hpp"
#include "TempAssets.hpp"
#include "engine/Engine.hpp"
#include "engine/UI/UiModule.hpp"

using nlohmann::json;
using testing_support::TempDir;

namespace {

// The walk, step by step; each device says how it does each step. A step's
// press goes down in its frame and up in the next.
enum Step { DOWN, UP, RIGHT, PRESS, BACK, PAUSE, NEXT_PAGE, PREVIOUS_PAGE, WAIT };
struct Press {
  enum Kind { KEY, PAD, STICK_Y } kind;
  const char* name;
};
using Device = std::map<Step, Press>;
const Device KEYBOARD = {{DOWN, {Press::KEY, "Down"}},        {UP, {Press::KEY, "W"}},
                         {RIGHT, {Press::KEY, "D"}},          {PRESS, {Press::KEY, "Return"}},
                         {BACK, {Press::KEY, "Escape"}},      {PAUSE, {Press::KEY, "Escape"}},
                         {NEXT_PAGE, {Press::KEY, "PageDown"}}, {PREVIOUS_PAGE, {Press::KEY, "Q"}}};
const Device GAMEPAD = {{DOWN, {Press::PAD, "DpadDown"}},        {UP, {Press::STICK_Y, "up"}},
                        {RIGHT, {Press::PAD, "DpadRight"}},      {PRESS, {Press::PAD, "South"}},
                        {BACK, {Press::PAD, "East"}},            {PAUSE, {Press::PAD, "Start"}},
                        {NEXT_PAGE, {Press::PAD, "RightShoulder"}}, {PREVIOUS_PAGE, {Press::PAD, "LeftShoulder"}}};

// Plays a walk in the game itself (the real scenes, a fresh settings
// folder) and tells what it showed: scenes, each new focus, the first level
// of the page, the pause panel coming and going, and the end of the program.
std::vector<std::string> Walk(const Device& device, const std::vector<Step>& walk) {
  TempDir data;
  engine::Engine game{engine::EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets", .dataDir = data.Path()}};
  game.GetLog().SetEchoToStderr(false);
  std::map<long, std::function<void(engine::InputState&)>> feed;
  long frame = 10;
  for (Step s : walk) {
    if (s == WAIT) {
      frame += 80;   // a scene change's fades
      continue;
    }
    const Press p = device.at(s);
    auto set = [p](engine::InputState& in, bool down) {
      if (p.kind == Press::KEY) in.SetKey(p.name, down);
      else if (p.kind == Press::PAD) in.SetGamepadButton(p.name, down);
      else in.SetGamepadAxisY(down ? 0.9f : 0);
    };
    feed[frame] = [set](engine::InputState& in) { set(in, true); };
    feed[frame + 1] = [set](engine::InputState& in) { set(in, false); };
    frame += 10;
  }
  std::vector<std::string> out;
  long now = 0;
  game.SetInputSource([&](engine::InputState& in) {
    if (auto it = feed.find(now); it != feed.end()) it->second(in);
  });
  game.GetScenes().AddSceneLoadedListener([&](engine::Scene& s) { out.push_back("scene " + s.GetName()); });
  game.GetScenes().LoadScene("Menu");
  std::string focus, page;
  bool panel = false;
  size_t scenes = out.size();
  for (; now < frame + 100 && !game.QuitRequested(); ++now) {
    game.RunFrame(1.0 / 60);
    if (out.size() != scenes) {   // a new scene: nothing of the old one counts
      scenes = out.size();
      focus.clear();
      page.clear();
      panel = false;
    }
    std::string f, label;
    bool shown = false;
    for (const auto& e : game.GetUiQuery()->Elements()) {
      if (e.focused) f = e.name;
      if (e.name == "LevelLabel1" && e.text) label = *e.text;
      if (e.name == "PausePanel") shown = true;
    }
    if (shown != panel) out.push_back(shown ? "panel shown" : "panel hidden");
    panel = shown;
    if (!f.empty() && f != focus) out.push_back("focus " + f);
    if (!f.empty()) focus = f;
    if (!label.empty() && !page.empty() && label != page) out.push_back("page " + label);
    if (!label.empty()) page = label;
    scenes = out.size();
  }
  if (game.QuitRequested()) out.push_back("end");
  return out;
}

TEST(FocusWalk, EveryMenuByTheKeyboardAloneAndByAGamepadAlone) {
  const std::vector<Step> walk = {
      // Main menu: the first key shows the mark on Play, then it moves.
      DOWN, DOWN, UP, PRESS, WAIT,
      // Level select: locked levels are skipped; the page keys page.
      DOWN, RIGHT, NEXT_PAGE, PREVIOUS_PAGE, BACK, WAIT,
      // Back in the main menu the mark shows at once: the credits and back.
      DOWN, PRESS, WAIT, PRESS, WAIT,
      // Into the first level and its pause panel, the options over it, and out.
      PRESS, WAIT, PRESS, WAIT, PAUSE, DOWN, DOWN, UP, BACK, PAUSE, DOWN, PRESS, WAIT,
      PAUSE, DOWN, DOWN, PRESS, DOWN, BACK, DOWN, PRESS, WAIT,
      // The level select goes back to the main menu; its options and back; back there quits.
      BACK, WAIT, DOWN, DOWN, PRESS, BACK, BACK};
  const std::vector<std::string> expected = {
      "scene Menu", "focus play", "focus credits", "focus play",
      "scene LevelMenu", "focus LevelButton1", "focus NextLevels", "page 11", "page 1",
      "scene Menu", "focus play", "focus credits",
      "scene Credit", "focus menu",
      "scene Menu", "focus play",
      "scene LevelMenu", "focus LevelButton1",
      "scene Level1", "panel shown", "focus pauseResume", "focus pauseRestart", "focus pauseOptions",
      "focus pauseRestart", "panel hidden", "panel shown", "focus pauseResume", "focus pauseRestart",
      "scene Level1", "panel shown", "focus pauseResume", "focus pauseRestart", "focus pauseOptions",
      "focus optionJumps", "focus optionSpeed", "focus pauseOptions", "focus pauseLeave",
      "scene LevelMenu", "focus LevelButton1",
      "scene Menu", "focus play", "focus credits", "focus options", "focus optionJumps", "focus options", "end"};
  auto joined = [](const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) out += s + "\n";
    return out;
  };
  EXPECT_EQ(joined(Walk(KEYBOARD, walk)), joined(expected)) << "keyboard";
  EXPECT_EQ(joined(Walk(GAMEPAD, walk)), joined(expected)) << "gamepad";
}

TEST(FocusWalk, TheMarkShowsOnlyAfterAKeyAndHidesAtATouch) {
  TempDir files;
  files.Write("input.txt", "@10 touch 0 down 0.5 0.15\n@11 touch 0 up 0.5 0.15\n@20 key Tab down\n@21 key Tab up\n"
                           "@30 key Tab down\n@31 key Tab up\n@40 touch 0 down 0.5 0.15\n@41 touch 0 up 0.5 0.15\n");
  const auto r = testing_support::RunWarpling(
      {"--headless", "--assets", WARPLING_SOURCE_DIR "/assets", "--data-dir", (files.Path() / "data").string(),
       "--scene", "Menu", "--frames", "60", "--input", (files.Path() / "input.txt").string(), "--trace", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::pair<long, std::string>> marks;
  std::string last = "-";
  for (const auto& l : r.Lines()) {
    const json j = json::parse(l);
    if (j["type"] != "ui") continue;
    std::string f = "-";
    for (const auto& e : j["elements"])
      if (e.value("focused", false)) f = e["name"];
    if (f != last) marks.emplace_back(j["frame"].get<long>(), f);
    last = f;
  }
  // Tab first shows the mark where the focus is (Play), then walks in reading order.
  EXPECT_EQ(marks, (std::vector<std::pair<long, std::string>>{{20, "play"}, {30, "credits"}, {40, "-"}}));
}

TEST(FocusWalk, ThePhoneBuildHasNoQuitAndBackOnTheMainMenuStays) {
  TempDir files;
  files.Write("input.txt", "@10 key Escape down\n@11 key Escape up\n");
  for (bool phone : {false, true}) {
    std::vector<std::string> args{"--headless", "--assets", WARPLING_SOURCE_DIR "/assets", "--data-dir",
                                  (files.Path() / "data").string(), "--scene", "Menu", "--frames", "40",
                                  "--input", (files.Path() / "input.txt").string(), "--trace", "-"};
    if (phone) args.push_back("--phone");
    const auto r = testing_support::RunWarpling(args);
    ASSERT_EQ(r.status, 0) << r.err;
    bool quitShown = false;
    for (const auto& l : r.Lines()) {
      const json j = json::parse(l);
      if (j["type"] == "ui")
        for (const auto& e : j["elements"]) quitShown = quitShown || e["name"] == "quit";
    }
    EXPECT_EQ(quitShown, !phone);
    const long end = json::parse(r.Lines().back())["frame"];
    if (phone) EXPECT_GE(end, 39) << "the phone plays on to the last frame";
    else EXPECT_LE(end, 11) << "Escape on the desktop's main menu quits";
  }
}

}  // namespace
