// A level played from the keyboard, a gamepad and a finger, and the app sent
// away: the pause panel and the on-screen controls follow.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "RunBinary.hpp"
#include "TempAssets.hpp"

using testing_support::RunWarpling;
using testing_support::TempDir;

namespace {

struct Shown {
  bool panel, controls;
};

// Maps each frame that has a "ui" trace line to what that line lists; a later line of the same
// frame overwrites the earlier one. Frames without such a line get no entry, so the map's size
// counts the frames on which the interface was reported. A line that isn't JSON makes parse throw,
// which fails the test.
std::map<long, Shown> UiByFrame(const std::vector<std::string>& lines) {
  std::map<long, Shown> out;
  for (auto& l : lines) {
    auto j = nlohmann::json::parse(l);
    if (j["type"] != "ui") continue;
    std::set<std::string> names;
    for (auto& e : j["elements"]) names.insert(e["name"].get<std::string>());
    // The controls count as shown only when both "left" and "jump" are listed; one without the
    // other reads as hidden.
    out[j["frame"].get<long>()] = {names.count("PausePanel") > 0, names.count("left") > 0 && names.count("jump") > 0};
  }
  return out;
}

TEST(PauseAndControls, EscapeStartTouchAndFocusLossInALevel) {
  TempDir data;
  data.Write("input.txt", R"(
@30 key Right down
@31 key Right up
@40 key Escape down      # opens the panel
@41 key Escape up
@60 pad Start down       # and the gamepad's start closes it
@61 pad Start up
@80 touch 0 down 0.5 0.5
@81 touch 0 up 0.5 0.5
@90 app focus-lost       # the app goes away: paused, panel up
)");
  auto r = RunWarpling({"--headless", "--scene", "Level1", "--frames", "100", "--input",
                        (data.Path() / "input.txt").string(), "--trace", "-", "--data-dir", data.Path().string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto ui = UiByFrame(r.Lines());
  struct Expect {
    long frame;
    bool panel, controls;
    const char* why;
  };
  // One row for each frame with a listing. The key, Start and touch releases at 31, 61 and 81 have
  // no row, so they must not cause one. Frame 41 repeats the flags of 40 and is there because the
  // listing itself is written again.
  const Expect expected[] = {
      {0, false, true, "a phone shows its controls before the first touch"},
      {30, false, false, "a key hides the controls"},
      {40, true, false, "Escape opens the pause panel"},
      {41, true, false, "opened from a key, the panel shows its focus mark"},
      {60, false, false, "start closes it"},
      {80, false, true, "a touch brings the controls back"},
      {90, true, true, "losing focus pauses with the panel shown"},
  };
  for (auto& e : expected) {
    // Stops here when the frame is absent, since at() below would throw.
    ASSERT_TRUE(ui.count(e.frame)) << "no interface change at frame " << e.frame << ": " << e.why;
    EXPECT_EQ(ui.at(e.frame).panel, e.panel) << e.why;
    EXPECT_EQ(ui.at(e.frame).controls, e.controls) << e.why;
  }
  EXPECT_EQ(ui.size(), std::size(expected)) << "nothing else changes";
  // Game time stands still while paused: the end comes at the time of the focus loss.
  const auto end = nlohmann::json::parse(r.Lines().back());
  // Ends up holding the last "app" line. Its time is compared with the end line's: the run goes on
  // from frame 90 to 99, yet both times must agree.
  nlohmann::json app;
  for (auto& l : r.Lines())
    if (auto j = nlohmann::json::parse(l); j["type"] == "app") app = j;
  ASSERT_EQ(app["event"], "focus-lost");
  EXPECT_EQ(end["type"], "end");
  EXPECT_DOUBLE_EQ(end["time"].get<double>(), app["time"].get<double>());
}

// Each press runs the same script in its own data folder. Right stays held from frame 0, so the
// restarts happen with a key down.
TEST(PauseAndControls, TheRestartKeyAndTheNorthButtonRestartTheLevel) {
  for (const char* press : {"key R", "pad North"}) {
    TempDir data;
    data.Write("input.txt", std::string("@0 key Right down\n@40 ") + press + " down\n@41 " + press +
                                " up\n@150 key Escape down\n@151 key Escape up\n@160 " + press + " down\n");
    auto r = RunWarpling({"--headless", "--scene", "Level1", "--frames", "260", "--input",
                          (data.Path() / "input.txt").string(), "--trace", "-", "--data-dir", data.Path().string()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<long> reloads;
    // The first entry is the initial load, so two restarts make three. The second must fall
    // between frames 41 and 99, and the third after the press at 160, made with the panel opened
    // at 150.
    for (auto& l : r.Lines())
      if (auto j = nlohmann::json::parse(l); j["type"] == "scene") reloads.push_back(j["frame"]);
    // The level again after its fade, at normal speed; and again from the pause panel.
    ASSERT_EQ(reloads.size(), 3u) << press;
    EXPECT_GT(reloads[1], 40);
    EXPECT_LT(reloads[1], 100);
    EXPECT_GT(reloads[2], 160);
  }
}

}  // namespace
