// Every scene of the build's list, run headless with random input from a
// seeded generator: no error in the log, a normal exit, a bounded object
// count. Small by default; for the long run under the sanitizers:
//   WARPLING_LONG_RUN_FRAMES=20000 ctest --preset asan -R LongRun
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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

// Keys held and let go, taps and drags of up to three fingers, mouse clicks:
// every kind of input, at random frames, always well-formed.
std::string RandomInput(uint32_t seed, long frames) {
  std::mt19937 rng(seed);
  auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
  auto fraction = [&] { return std::to_string((rng() % 1000) / 1000.0); };
  const char* keys[] = {"Left", "Right", "Up", "Space", "C", "A", "D", "W", "Escape"};
  bool held[9] = {};
  bool finger[3] = {};
  std::ostringstream out;
  for (long f = 0; f < frames; ++f) {
    if (chance(8)) {
      const int k = static_cast<int>(rng() % 9);
      // Escape pauses; tap it rather than hold it.
      out << "@" << f << " key " << keys[k] << (held[k] ? " up\n" : " down\n");
      held[k] = !held[k] && k != 8;
      if (k == 8 && !held[k]) out << "@" << f + 1 << " key Escape up\n";
    }
    if (chance(4)) {
      const int id = static_cast<int>(rng() % 3);
      const char* action = !finger[id] ? " down " : chance(50) ? " move " : " up ";
      finger[id] = action[1] != 'u';
      out << "@" << f << " touch " << id << action << fraction() << " " << fraction() << "\n";
    }
    if (chance(1)) out << "@" << f << " mouse down " << fraction() << " " << fraction() << "\n"
                       << "@" << f + 2 << " mouse up " << fraction() << " " << fraction() << "\n";
  }
  return out.str();
}

class LongRunTest : public testing::TestWithParam<std::string> {};

TEST_P(LongRunTest, RandomInputGivesNoErrorAndABoundedObjectCount) {
  const long frames = EnvNumber("WARPLING_LONG_RUN_FRAMES", 600);
  const long maxObjects = EnvNumber("WARPLING_LONG_RUN_MAX_OBJECTS", 3000);
  const uint32_t seed = static_cast<uint32_t>(EnvNumber("WARPLING_LONG_RUN_SEED", 11));
  TempDir dir;
  dir.Write("input.txt", RandomInput(seed + static_cast<uint32_t>(std::hash<std::string>{}(GetParam()) % 1000), frames));
  const auto r = RunWarpling({"--headless", "--scene", GetParam(), "--frames", std::to_string(frames), "--input",
                              (dir.Path() / "input.txt").string(), "--trace", "-", "--data-dir",
                              (dir.Path() / "data").string(), "--seed", std::to_string(seed)});
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json end;
  for (const auto& line : r.Lines()) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << line;
    if (j["type"] == "log") {
      EXPECT_NE(j["level"], "error") << "frame " << j["frame"] << ": " << j["message"];
    }
    if (j["type"] == "end") end = j;
  }
  ASSERT_TRUE(end.is_object()) << "no end line";
  EXPECT_LE(end["peakObjects"].get<long>(), maxObjects) << "objects piled up in " << end["scene"];
}

INSTANTIATE_TEST_SUITE_P(EveryScene, LongRunTest, testing::ValuesIn(SceneList()),
                         [](const auto& info) { return info.param; });

}  // namespace
