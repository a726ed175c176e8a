#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <nlohmann/json.hpp>

#include "RunBinary.hpp"

using nlohmann::json;

namespace {

// The "N:1" item of a saved collectible list, for level N.
bool HasCollectible(const std::string& list, const std::string& level) {
  const std::string item = level.substr(5) + ":1";
  size_t at = 0;
  for (size_t next; (next = list.find(',', at)) != std::string::npos; at = next + 1)
    if (list.compare(at, next - at, item) == 0) return true;
  return list.compare(at, std::string::npos, item) == 0;
}

std::string NextScene(const std::string& level) {
  const int n = std::stoi(level.substr(5));
  return n >= 50 ? "Credit" : "Level" + std::to_string(n + 1);
}

// Every replay assets/replays/LevelN.txt reaches the exit of its level alive, with the
// collectible taken and saved, and the next level loaded.
TEST(ReplayTest, EveryReplayReachesItsExit) {
  int replays = 0;
  for (auto& entry : std::filesystem::directory_iterator(WARPLING_SOURCE_DIR "/assets/replays")) {
    const std::string level = entry.path().stem().string();
    SCOPED_TRACE(level);
    ++replays;
    testing_support::TempDir data;
    auto r = testing_support::RunWarpling({"--headless", "--assets", WARPLING_SOURCE_DIR "/assets", "--data-dir",
                                           data.Path().string(), "--scene", level, "--frames", "3600", "--input",
                                           entry.path().string(), "--trace", "-", "--trace-events"});
    ASSERT_EQ(r.status, 0) << r.err;
    int ends = 0, deaths = 0, scenes = 0, taken = 0;
    bool saved = false;
    std::string next;
    for (auto& line : r.Lines()) {
      const json l = json::parse(line);
      // The replay's level only: the script may run on into the next one.
      if (l["type"] == "scene" && ++scenes > 1) {
        next = l["name"];
        break;
      }
      if (l["type"] == "prefs" && l["key"] == "collectible_data") saved = HasCollectible(l["value"], level);
      if (l["type"] != "event") continue;
      ends += l["name"] == "LevelEndEvent";
      deaths += l["name"] == "PlayerDeathEvent";
      taken += l["name"] == "CollectiblePickedUp";
    }
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(saved) << "no collectible_data with " << level.substr(5) << ":1";
    // A level whose successor is not built yet ends at its exit.
    if (std::filesystem::exists(WARPLING_SOURCE_DIR "/assets/scenes/" + NextScene(level) + ".json")) {
      EXPECT_EQ(next, NextScene(level));
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(deaths, 0);
  }
  EXPECT_GT(replays, 0);
}

}  // namespace
