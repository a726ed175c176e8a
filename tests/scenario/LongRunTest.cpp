// Every scene of the build's list, run headless with random input from a
// seeded generator: no error in the log, a normal exit, a bounded object
// count. Small by default; for the long run under the sanitizers:
//   WARPLING_LONG_RUN_FRAMES=20000 ctest --preset asan -R LongRun
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <sstream>

#include "RunBinary.hpp"
#include "TempAssets.hpp"

using testing_support::RunWarpling;
using testing_support::TempDir;

namespace {

long EnvNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atol(v) : fallback;
}

std::vector<std::string> SceneList() {
  std::vector<std::string> names;
  static const std::regex NAME("[A-Za-z0-9_]+");
  for (auto& e : std::filesystem::directory_iterator(WARPLING_SOURCE_DIR "/assets/scenes"))
    if (e.path().extension() == ".json" && std::regex_match(e.path().stem().string(), NAME))
      names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool IsLevel(const std::string& scene) { return std::regex_match(scene, std::regex("Level[0-9]+")); }

struct Rect {
  float x0, y0, x1, y1;  // fractions of the window
  bool Holds(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Where the level's ways out are, its leave control and the pause panel's:
// read from the interface listings of a short run that opens the panel.
std::vector<Rect> WaysOut(const std::string& scene, const TempDir& dir) {
  dir.Write("probe.txt", "@1 press pause\n");
  const auto r =
      RunWarpling({"--headless", "--scene", scene, "--frames", "6", "--input", (dir.Path() / "probe.txt").string(),
                   "--trace", "-", "--data-dir", (dir.Path() / "probe").string()});
  std::map<std::string, Rect> out;
  for (const auto& line : r.Lines()) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || j["type"] != "ui") continue;
    for (const auto& e : j["elements"]) {
      const std::string name = e["name"];
      if (name != "leave" && name != "pauseLeave") continue;
      const auto& rect = e["rect"];
      // A margin: a finger's point near the edge still counts as outside.
      const float x = rect[0], y = rect[1], w = rect[2], h = rect[3], m = 8;
      out[name] = {(x - m) / 1280, (y - m) / 720, (x + w + m) / 1280, (y + h + m) / 720};
    }
  }
  std::vector<Rect> rects;
  for (const auto& [name, rect] : out) rects.push_back(rect);
  return rects;
}

// Keys held and let go, taps and drags of up to three fingers, mouse clicks:
// every kind of input, at random frames, always well-formed. In a level it
// keeps play there: no finger or click where the level's ways out are, and
// Escape only now and then, tapped twice to pause and go on.
std::string RandomInput(uint32_t seed, long frames, bool level, const std::vector<Rect>& waysOut) {
  std::mt19937 rng(seed);
  auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
  auto point = [&] {
    for (;;) {
      const float x = (rng() % 1000) / 1000.0f, y = (rng() % 1000) / 1000.0f;
      bool out = false;
      for (const Rect& r : waysOut) out = out || r.Holds(x, y);
      if (!out) return std::to_string(x) + " " + std::to_string(y);
    }
  };
  const char* keys[] = {"Left", "Right", "Up", "Space", "C", "A", "D", "W", "Escape"};
  const int keyCount = level ? 8 : 9;
  bool held[9] = {};
  bool finger[3] = {};
  std::ostringstream out;
  for (long f = 0; f < frames; ++f) {
    if (level && rng() % 500 == 0) {
      out << "@" << f << " key Escape down\n@" << f + 1 << " key Escape up\n";
      out << "@" << f + 8 << " key Escape down\n@" << f + 9 << " key Escape up\n";
    }
    if (chance(8)) {
      const int k = static_cast<int>(rng() % keyCount);
      // Escape pauses; tap it rather than hold it.
      out << "@" << f << " key " << keys[k] << (held[k] ? " up\n" : " down\n");
      held[k] = !held[k] && k != 8;
      if (k == 8 && !held[k]) out << "@" << f + 1 << " key Escape up\n";
    }
    if (chance(4)) {
      const int id = static_cast<int>(rng() % 3);
      const char* action = !finger[id] ? " down " : chance(50) ? " move " : " up ";
      finger[id] = action[1] != 'u';
      out << "@" << f << " touch " << id << action << point() << "\n";
    }
    if (chance(1)) out << "@" << f << " mouse down " << point() << "\n@" << f + 2 << " mouse up " << point() << "\n";
  }
  return out.str();
}

// The share of the run's frames spent in the scene under test, from the
// trace's scene activations.
double ShareInScene(const std::vector<nlohmann::json>& lines, const std::string& scene, long frames) {
  long inScene = 0, since = 0;
  bool in = false;
  for (const auto& j : lines) {
    if (j["type"] != "scene") continue;
    const long at = j["frame"];
    if (in) inScene += at - since;
    in = j["name"] == scene;
    since = at;
  }
  if (in) inScene += frames - since;
  return static_cast<double>(inScene) / static_cast<double>(frames);
}

class LongRunTest : public testing::TestWithParam<std::string> {};

TEST_P(LongRunTest, RandomInputGivesNoErrorAndABoundedObjectCount) {
  const long frames = EnvNumber("WARPLING_LONG_RUN_FRAMES", 600);
  const long maxObjects = EnvNumber("WARPLING_LONG_RUN_MAX_OBJECTS", 3000);
  const uint32_t seed = static_cast<uint32_t>(EnvNumber("WARPLING_LONG_RUN_SEED", 11));
  const std::string scene = GetParam();
  const bool level = IsLevel(scene);
  TempDir dir;
  const auto waysOut = level ? WaysOut(scene, dir) : std::vector<Rect>{};
  if (level) {
    ASSERT_EQ(waysOut.size(), 2u) << "the level's leave control and the pause panel's are not where the test looks";
  }
  dir.Write("input.txt",
            RandomInput(seed + static_cast<uint32_t>(std::hash<std::string>{}(scene) % 1000), frames, level, waysOut));
  const auto r = RunWarpling({"--headless", "--scene", scene, "--frames", std::to_string(frames), "--input",
                              (dir.Path() / "input.txt").string(), "--trace", "-", "--data-dir",
                              (dir.Path() / "data").string(), "--seed", std::to_string(seed)});
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json end;
  std::vector<nlohmann::json> lines;
  for (const auto& line : r.Lines()) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << line;
    if (j["type"] == "log") {
      EXPECT_NE(j["level"], "error") << "frame " << j["frame"] << ": " << j["message"];
    }
    if (j["type"] == "end") end = j;
    lines.push_back(j);
  }
  ASSERT_TRUE(end.is_object()) << "no end line";
  EXPECT_LE(end["peakObjects"].get<long>(), maxObjects) << "objects piled up in " << end["scene"];
  // A level's run tests that level: the input never leads to the menus,
  // and unless it beats the level (by chance), most frames are played there.
  if (level) {
    const int number = std::stoi(scene.substr(5));
    const std::string next = number >= 50 ? "Credit" : "Level" + std::to_string(number + 1);
    std::string scenes;
    bool beaten = false;
    for (const auto& j : lines) {
      if (j["type"] != "scene") continue;
      scenes += " " + j["name"].get<std::string>() + "@" + j["frame"].dump();
      beaten = beaten || j["name"] == next;
      EXPECT_TRUE(j["name"] == scene || beaten) << "the input left " << scene << ":" << scenes;
    }
    if (!beaten) {
      EXPECT_GE(ShareInScene(lines, scene, frames), 0.9) << scenes;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, LongRunTest, testing::ValuesIn(SceneList()),
                         [](const auto& info) { return info.param; });

}  // namespace
