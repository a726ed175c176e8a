#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "RunBinary.hpp"

using nlohmann::json;

namespace {

// Every replay assets/replays/LevelN.txt reaches the exit of its level alive.
TEST(ReplayTest, EveryReplayReachesItsExit) {
  int replays = 0;
  for (auto& entry : std::filesystem::directory_iterator(WARPLING_SOURCE_DIR "/assets/replays")) {
    const std::string level = entry.path().stem().string();
    SCOPED_TRACE(level);
    ++replays;
    testing_support::TempDir data;
    auto r = testing_support::RunWarpling({"--headless", "--assets", WARPLING_SOURCE_DIR "/assets", "--data-dir",
                                           data.Path().string(), "--scene", level, "--frames", "3000", "--input",
                                           entry.path().string(), "--trace", "-", "--trace-events"});
    ASSERT_EQ(r.status, 0) << r.err;
    int ends = 0, deaths = 0, scenes = 0;
    for (auto& line : r.Lines()) {
      const json l = json::parse(line);
      // The replay's level only: the script may run on into the next one.
      if (l["type"] == "scene" && ++scenes > 1) break;
      if (l["type"] != "event") continue;
      ends += l["name"] == "LevelEndEvent";
      deaths += l["name"] == "PlayerDeathEvent";
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(deaths, 0);
  }
  EXPECT_GT(replays, 0);
}

}  // namespace
