#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "RunBinary.hpp"

using nlohmann::json;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every replay assets/replays/LevelN.txt reaches the exit of its level alive; in a level
// that holds a collectible it takes it, so the exit saves "N:1"; and the next level opens
// when the build has it.
TEST(ReplayTest, EveryReplayReachesItsExit) {
  int replays = 0;
  const std::filesystem::path assets = WARPLING_SOURCE_DIR "/assets";
  for (auto& entry : std::filesystem::directory_iterator(assets / "replays")) {
    const std::string level = entry.path().stem().string();
    SCOPED_TRACE(level);
    ++replays;
    const int number = std::stoi(level.substr(5));
    const std::string next = "Level" + std::to_string(number + 1);
    const bool hasCollectible =
        ReadFile(assets / "scenes" / (level + ".json")).find("\"Collectible\"") != std::string::npos;
    const bool hasNext = std::filesystem::exists(assets / "scenes" / (next + ".json"));
    testing_support::TempDir data;
    // 50 s: the longest level plus the beat and fade into the next one.
    auto r = testing_support::RunWarpling({"--headless", "--assets", WARPLING_SOURCE_DIR "/assets", "--data-dir",
                                           data.Path().string(), "--scene", level, "--frames", "3000", "--input",
                                           entry.path().string(), "--trace", "-", "--trace-events"});
    ASSERT_EQ(r.status, 0) << r.err;
    int ends = 0, deaths = 0, scenes = 0;
    bool saved = false, nextOpened = false;
    const std::string savedFlag = std::to_string(number) + ":1";
    for (auto& line : r.Lines()) {
      const json l = json::parse(line);
      // The replay's level only: the script may run on into the next one.
      if (l["type"] == "scene" && ++scenes > 1) {
        nextOpened = l["name"] == next;
        break;
      }
      if (l["type"] == "prefs" && l["key"] == "collectible_data") {
        const std::string value = l["value"].is_string() ? l["value"].get<std::string>() : l["value"].dump();
        saved = saved || ("," + value + ",").find("," + savedFlag + ",") != std::string::npos;
      }
      if (l["type"] != "event") continue;
      ends += l["name"] == "LevelEndEvent";
      deaths += l["name"] == "PlayerDeathEvent";
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(deaths, 0);
    if (hasCollectible) EXPECT_TRUE(saved) << "the collectible is not saved as " << savedFlag;
    if (hasNext) EXPECT_TRUE(nextOpened) << next << " is not opened";
  }
  EXPECT_GT(replays, 0);
}

}  // namespace
