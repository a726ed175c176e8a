// Every menu walked end to end by the keyboard alone and by a gamepad alone:
// the focus moves, presses and goes back through the real program and scenes.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "RunBinary.hpp"
#include "TempAssets.hpp"

using nlohmann::json;
using testing_support::TempDir;

namespace {

// What a walk shows: scenes, each new focus, the first level of the page,
// the pause panel coming and going, and the end of the program.
std::vector<std::string> Story(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  // Carried from one record to the next, so that only changes are told and not the state of each
  // frame.
  std::string focus, page;
  bool panel = false;
  for (const auto& l : lines) {
    const json j = json::parse(l);
    if (j["type"] == "scene") {
      out.push_back("scene " + j["name"].get<std::string>());
      // Forgetting the focus makes a new scene tell its first focus even when the name is the same
      // as before, as when Level1 is restarted from its own pause panel.
      focus.clear();
      page.clear();
      panel = false;
    } else if (j["type"] == "end") {
      out.push_back("end");
    } else if (j["type"] == "ui") {
      std::string f, label;
      bool shown = false;
      for (const auto& e : j["elements"]) {
        if (e.value("focused", false)) f = e["name"];
        if (e["name"] == "LevelLabel1") label = e["text"];
        if (e["name"] == "PausePanel") shown = true;
      }
      // Told before the focus, so a panel that opens with its first button marked in the same
      // record reads as "panel shown", then "focus pauseResume".
      if (shown != panel) out.push_back(shown ? "panel shown" : "panel hidden");
      panel = shown;
      // A record without a focus leaves the remembered name alone. A mark that vanishes and comes
      // back on the same element is therefore not told again within a scene.
      if (!f.empty() && f != focus) out.push_back("focus " + f);
      if (!f.empty()) focus = f;
      // The first label seen is only remembered; a line appears when it changes. Paging forward
      // and back from level 1 gives "page 11" and then "page 1".
      if (!label.empty() && !page.empty() && label != page) out.push_back("page " + label);
      if (!label.empty()) page = label;
    }
  }
  return out;
}

// The walk, step by step; each device says how it does each step.
enum Step { DOWN, UP, LEFT, RIGHT, PRESS, BACK, PAUSE, NEXT_PAGE, PREVIOUS_PAGE, WAIT };
using Device = std::map<Step, std::vector<std::string>>;  // the lines of a step, at its frame

// DOWN uses an arrow and the other directions use letters, so both sets of keys get exercised.
// BACK and PAUSE are the same key here, and the screen decides what it does; the gamepad has a
// button for each.
const Device KEYBOARD = {{DOWN, {"key Down down", "key Down up"}},
                         {UP, {"key W down", "key W up"}},
                         {LEFT, {"key A down", "key A up"}},
                         {RIGHT, {"key D down", "key D up"}},
                         {PRESS, {"key Return down", "key Return up"}},
                         {BACK, {"key Escape down", "key Escape up"}},
                         {PAUSE, {"key Escape down", "key Escape up"}},
                         {NEXT_PAGE, {"key PageDown down", "key PageDown up"}},
                         {PREVIOUS_PAGE, {"key Q down", "key Q up"}}};
// UP is the one direction given by the stick: pushed to 0.9, then returned to 0 so that it counts
// as let go before the next step.
const Device GAMEPAD = {{DOWN, {"pad DpadDown down", "pad DpadDown up"}},
                        {UP, {"pad axisY 0.9", "pad axisY 0"}},
                        {LEFT, {"pad DpadLeft down", "pad DpadLeft up"}},
                        {RIGHT, {"pad DpadRight down", "pad DpadRight up"}},
                        {PRESS, {"pad South down", "pad South up"}},
                        {BACK, {"pad East down", "pad East up"}},
                        {PAUSE, {"pad Start down", "pad Start up"}},
                        {NEXT_PAGE, {"pad RightShoulder down", "pad RightShoulder up"}},
                        {PREVIOUS_PAGE, {"pad LeftShoulder down", "pad LeftShoulder up"}}};

// Turns a walk into timed input lines. For the keyboard, DOWN, WAIT, PRESS becomes Down at frames
// 10 and 11 and Return at 100 and 101: each step takes 10 frames and WAIT adds 80.
std::string Script(const Device& device, const std::vector<Step>& walk) {
  std::string script;
  long frame = 10;
  for (Step s : walk) {
    // Handled before the lookup because no device has an entry for WAIT, and at() throws for a
    // missing step.
    if (s == WAIT) {
      frame += 80;  // a scene change's fades
      continue;
    }
    const auto& lines = device.at(s);
    // The lines of a step go on consecutive frames, so a press and its release are never in the
    // same one. A step must stay under 10 lines, or it would run into the next.
    for (size_t i = 0; i < lines.size(); ++i) script += "@" + std::to_string(frame + long(i)) + " " + lines[i] + "\n";
    frame += 10;
  }
  return script;
}

// The walk played from the main menu on a fresh save, traced.
testing_support::RunResult Walk(const Device& device, const std::vector<Step>& walk, long frames) {
  // A new directory for each walk holds both the input and the save data, so levels unlocked by
  // one run cannot change what the next one finds.
  TempDir files;
  files.Write("input.txt", Script(device, walk));
  return testing_support::RunWarpling({"--headless", "--assets", WARPLING_SOURCE_DIR "/assets", "--data-dir",
                                       (files.Path() / "data").string(), "--scene", "Menu", "--frames",
                                       std::to_string(frames), "--input", (files.Path() / "input.txt").string(),
                                       "--trace", "-"});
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
      PRESS, WAIT, PRESS, WAIT, PAUSE, DOWN, DOWN, UP, BACK, PAUSE, DOWN, PRESS, WAIT, PAUSE, DOWN, DOWN, PRESS, DOWN,
      BACK, DOWN, PRESS, WAIT,
      // The level select goes back to the main menu; its options and back; back there quits.
      BACK, WAIT, DOWN, DOWN, PRESS, BACK, BACK};
  // One list serves both devices. Steps that change nothing leave no line: of DOWN and RIGHT in
  // the level select only one moves the focus, so a single "focus NextLevels" stands for the two.
  // Options open with the focus on their first entry, and BACK returns it to the button that
  // opened them.
  const std::vector<std::string> expected = {"scene Menu",
                                             "focus play",
                                             "focus credits",
                                             "focus play",
                                             "scene LevelMenu",
                                             "focus LevelButton1",
                                             "focus NextLevels",
                                             "page 11",
                                             "page 1",
                                             "scene Menu",
                                             "focus play",
                                             "focus credits",
                                             "scene Credit",
                                             "focus menu",
                                             "scene Menu",
                                             "focus play",
                                             "scene LevelMenu",
                                             "focus LevelButton1",
                                             "scene Level1",
                                             "panel shown",
                                             "focus pauseResume",
                                             "focus pauseRestart",
                                             "focus pauseOptions",
                                             "focus pauseRestart",
                                             "panel hidden",
                                             "panel shown",
                                             "focus pauseResume",
                                             "focus pauseRestart",
                                             "scene Level1",
                                             "panel shown",
                                             "focus pauseResume",
                                             "focus pauseRestart",
                                             "focus pauseOptions",
                                             "focus optionJumps",
                                             "focus optionSpeed",
                                             "focus pauseOptions",
                                             "focus pauseLeave",
                                             "scene LevelMenu",
                                             "focus LevelButton1",
                                             "scene Menu",
                                             "focus play",
                                             "focus credits",
                                             "focus options",
                                             "focus optionJumps",
                                             "focus options",
                                             "end"};
  for (const auto& [name, device] : {std::pair{"keyboard", &KEYBOARD}, std::pair{"gamepad", &GAMEPAD}}) {
    // The last BACK falls at frame 10 + 35 * 10 + 9 * 80 = 1080, from 35 earlier steps and 9
    // waits. A longer walk needs this limit checked, or the run is cut short before its end.
    const auto r = Walk(*device, walk, 2000);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto story = Story(r.Lines());
    // Joined into one text with a line per entry, so that a failed comparison shows which lines
    // differ instead of two long lists.
    auto joined = [](const std::vector<std::string>& v) {
      std::string out;
      for (const auto& s : v) out += s + "\n";
      return out;
    };
    EXPECT_EQ(joined(story), joined(expected)) << name;
    // The story ends with "end" whether the program quit or ran out of frames; only the frame
    // number tells which. A run that plays out ends at 1999.
    EXPECT_LT(json::parse(r.Lines().back())["frame"].get<long>(), 1999) << name << ": back on the main menu quits";
  }
}

TEST(FocusWalk, QuitOnTheMainMenuIsOnlyReachedOnPurpose) {
  // Overshooting Up from Play must not land on Quit; it sits in the bottom corner (More
  // games, beside it when the project names a page, is hidden by default).
  const std::vector<Step> walk = {DOWN, UP, UP, DOWN, DOWN, LEFT};
  // The Ups leave the focus on Play.
  const std::vector<std::string> expected = {"scene Menu", "focus play", "focus credits", "focus options",
                                             "focus quit"};
  for (const auto& [name, device] : {std::pair{"keyboard", &KEYBOARD}, std::pair{"gamepad", &GAMEPAD}}) {
    const auto r = Walk(*device, walk, 100);
    ASSERT_EQ(r.status, 0) << r.err;
    auto story = Story(r.Lines());
    if (!story.empty() && story.back() == "end") story.pop_back();
    EXPECT_EQ(story, expected) << name;
    EXPECT_EQ(json::parse(r.Lines().back())["frame"].get<long>(), 99) << name << ": nothing quit on the way";
  }
}

TEST(FocusWalk, TheMarkShowsOnlyAfterAKeyAndHidesAtATouch) {
  TempDir files;
  // A touch, two presses of Tab, then the same touch again, ten frames apart. The first touch
  // checks that no mark appears without a key, the second that a mark already shown goes away.
  files.Write("input.txt",
              "@10 touch 0 down 0.5 0.15\n@11 touch 0 up 0.5 0.15\n@20 key Tab down\n@21 key Tab up\n"
              "@30 key Tab down\n@31 key Tab up\n@40 touch 0 down 0.5 0.15\n@41 touch 0 up 0.5 0.15\n");
  const auto r = testing_support::RunWarpling({"--headless", "--assets", WARPLING_SOURCE_DIR "/assets", "--data-dir",
                                               (files.Path() / "data").string(), "--scene", "Menu", "--frames", "60",
                                               "--input", (files.Path() / "input.txt").string(), "--trace", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::pair<long, std::string>> marks;
  // The dash stands for no focus. Starting from it means the touch at frame 10, which shows no
  // mark, adds nothing to the list.
  std::string last = "-";
  for (const auto& l : r.Lines()) {
    const json j = json::parse(l);
    if (j["type"] != "ui") continue;
    std::string f = "-";
    for (const auto& e : j["elements"])
      if (e.value("focused", false)) f = e["name"];
    // Unlike Story, this records the loss of focus too, with its frame, because the moment of
    // hiding is what is tested.
    if (f != last) marks.emplace_back(j["frame"].get<long>(), f);
    last = f;
  }
  // Tab first shows the mark where the focus is (Play), then walks in reading order.
  EXPECT_EQ(marks, (std::vector<std::pair<long, std::string>>{{20, "play"}, {30, "credits"}, {40, "-"}}));
}

TEST(FocusWalk, ThePhoneBuildHasNoQuitAndBackOnTheMainMenuStays) {
  TempDir files;
  // Escape comes first and East ten frames later. The desktop is expected to be gone by then, so
  // East is tried only on the phone.
  files.Write("input.txt", "@10 key Escape down\n@11 key Escape up\n@20 pad East down\n@21 pad East up\n");
  for (bool phone : {false, true}) {
    std::vector<std::string> args{"--headless",
                                  "--assets",
                                  WARPLING_SOURCE_DIR "/assets",
                                  "--data-dir",
                                  (files.Path() / "data").string(),
                                  "--scene",
                                  "Menu",
                                  "--frames",
                                  "40",
                                  "--input",
                                  (files.Path() / "input.txt").string(),
                                  "--trace",
                                  "-"};
    if (phone) args.push_back("--phone");
    const auto r = testing_support::RunWarpling(args);
    ASSERT_EQ(r.status, 0) << r.err;
    // Set by any record in the run, so a button shown for a single frame would count as well.
    bool quitShown = false;
    for (const auto& l : r.Lines()) {
      const json j = json::parse(l);
      if (j["type"] == "ui")
        for (const auto& e : j["elements"]) quitShown = quitShown || e["name"] == "quit";
    }
    EXPECT_EQ(quitShown, !phone);
    // The frame of the last record tells the two outcomes apart: 39 is the last of the 40 frames,
    // while a quit on Escape ends the run at 10 or 11.
    const long end = json::parse(r.Lines().back())["frame"];
    if (phone) EXPECT_GE(end, 39) << "the phone plays on to the last frame";
    else EXPECT_LE(end, 11) << "Escape on the desktop's main menu quits";
  }
}

}  // namespace

namespace {

// A press in a menu's very first frame acts on the menu as it is set up:
// the level select's first button opens level 1, not a level 0.
TEST(FocusWalk, APressInTheFirstFrameFindsTheMenuSetUp) {
  for (const char* press : {"key Return down", "key Space down", "pad South down"}) {
    SCOPED_TRACE(press);
    TempDir files;
    files.Write("input.txt", std::string("@0 ") + press + "\n");
    const auto r = testing_support::RunWarpling(
        {"--headless", "--assets", WARPLING_SOURCE_DIR "/assets", "--data-dir", (files.Path() / "data").string(),
         "--scene", "LevelMenu", "--frames", "60", "--input", (files.Path() / "input.txt").string(), "--trace", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> scenes;
    for (const auto& l : r.Lines()) {
      const json j = json::parse(l);
      if (j["type"] == "scene") scenes.push_back(j["name"]);
      if (j["type"] == "log") {
        EXPECT_NE(j["level"], "error") << l;
      }
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"LevelMenu", "Level1"}));
  }
}

}  // namespace
