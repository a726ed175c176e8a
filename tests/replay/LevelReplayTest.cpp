// Every level's replay, played by the real headless program on a fresh data
// folder, beats the level: the next scene loads, the collectible is saved
// (in levels that have one) and nothing logs an error. And it plays exactly
// as it did: the digest of its play (scenes, events, sounds, settings and
// the character's every frame, until the next level loads) is the stored one.
// Each replay also wins with exact jumps (its digest is kept for the default).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "ReplayDigests.hpp"
#include "RunBinary.hpp"
#include "TempAssets.hpp"
#include "engine/App/InputScript.hpp"

namespace fs = std::filesystem;
using testing_support::RunWarpling;
using testing_support::TempDir;

namespace {

const fs::path ASSETS = fs::path(WARPLING_SOURCE_DIR) / "assets";
constexpr int LEVELS = 50;
// The level's end waits 0.5 s, then fades for 0.5 s: five seconds after the
// last command is room enough for the next scene to load; a replay may also
// let the character run on for a while after its last command.
constexpr long SETTLE_FRAMES = 300, LEAST_FRAMES = 3600;

bool HasCollectible(const fs::path& scene) {
  std::ifstream in(scene);
  const auto doc = nlohmann::json::parse(in);
  for (const auto& object : doc.at("objects"))
    if (object.value("template", "") == "Collectible" || object.value("name", "") == "Collectible") return true;
  return false;
}

bool SavesEntry(const std::string& value, const std::string& entry) {
  size_t start = 0;
  for (;;) {
    const size_t comma = value.find(',', start);
    if (value.substr(start, comma == std::string::npos ? std::string::npos : comma - start) == entry) return true;
    if (comma == std::string::npos) return false;
    start = comma + 1;
  }
}

class LevelReplayTest : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(LevelReplayTest, BeatsTheLevel) {
  const auto [level, exact] = GetParam();
  const std::string scene = "Level" + std::to_string(level);
  const fs::path replay = ASSETS / "replays" / (scene + ".txt");
  if (!fs::exists(replay)) GTEST_SKIP() << "no replay for " << scene << " yet";
  ASSERT_TRUE(fs::exists(ASSETS / "scenes" / (scene + ".json"))) << "a replay for a level that does not exist";
  const std::string next = level >= LEVELS ? "Credit" : "Level" + std::to_string(level + 1);
  const bool collectible = HasCollectible(ASSETS / "scenes" / (scene + ".json"));
  const long frames = std::max(LEAST_FRAMES, engine::InputScript::Load(replay.string()).LastFrame() + SETTLE_FRAMES);
  // Until the next level is built the exit can only try to load it: the try's error is expected.
  const bool nextBuilt = level >= LEVELS || fs::exists(ASSETS / "scenes" / (next + ".json"));
  const std::string missingNext = "No scene named '" + next + "'";

  TempDir data;
  if (exact) data.Write("settings.json", R"({"assist_exact_jumps": 1})");
  const auto run = RunWarpling({"--headless", "--assets", ASSETS.string(), "--data-dir", data.Path().string(),
                                "--scene", scene, "--input", replay.string(), "--frames", std::to_string(frames),
                                "--trace", "-", "--trace-events", "--trace-player"});
  ASSERT_EQ(run.status, 0) << run.err;
  replay_digests::Digest digest;
  bool reached = false, saved = false;
  int scenes = 0, ends = 0, deaths = 0, taken = 0;
  for (const std::string& line : run.Lines()) {
    const auto e = nlohmann::json::parse(line);
    const std::string type = e.value("type", "");
    // Play only: the interface, music and log wording may change without it.
    if (!reached && (type == "scene" || type == "event" || type == "sfx" || type == "prefs" || type == "player"))
      digest.Add(e.dump());
    // This level's events only: the script may run on into the next one.
    if (type == "event" && !reached) {
      const std::string name = e.value("name", "");
      ends += name == "LevelEndEvent";
      deaths += name == "PlayerDeathEvent";
      taken += name == "CollectiblePickedUp";
    }
    if (type == "log" && (nextBuilt || e.value("message", "").find(missingNext) == std::string::npos)) {
      EXPECT_NE(e.value("level", ""), "error") << line;
    }
    if (type == "log" && !nextBuilt && e.value("message", "").find(missingNext) != std::string::npos) reached = true;
    if (type == "scene" && scenes++ > 0 && !reached) {
      EXPECT_EQ(e.value("name", ""), next) << "a death reloads the level; the replay must not die";
      reached = e.value("name", "") == next;
    }
    if (type == "prefs" && e.value("key", "") == "collectible_data" && e["value"].is_string())
      saved = saved || SavesEntry(e["value"].get<std::string>(), std::to_string(level) + ":1");
  }
  EXPECT_TRUE(reached) << scene << " never led to " << next;
  if (exact) {
    // Digests are the default's; this run only has to win.
  } else if (replay_digests::Refreshing()) {
    EXPECT_TRUE(replay_digests::Store(level, digest.Hex())) << "cannot write " << replay_digests::FILE_PATH;
  } else {
    const std::string stored = replay_digests::Stored(level);
    EXPECT_EQ(digest.Hex(), stored) << scene << " plays differently from its stored digest"
                                    << (stored.empty() ? " (none stored)" : "")
                                    << "; if play is meant to change, refresh the digests with\n  "
                                    << replay_digests::REFRESH_COMMAND;
  }
  EXPECT_EQ(ends, 1) << "the exit is entered once";
  EXPECT_EQ(deaths, 0) << "a proof never dies";
  if (collectible) {
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(saved) << scene << ": the collectible is not saved";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplayTest,
                         ::testing::Combine(::testing::Range(1, LEVELS + 1), ::testing::Bool()), [](const auto& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "ExactJumps" : "");
                         });

}  // namespace
