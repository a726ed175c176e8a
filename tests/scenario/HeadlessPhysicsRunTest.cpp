// The headless runner on a physics scene file: the player's trace carries
// the body's velocity, and two runs print the same trace.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "PhysicsTestWorld.hpp"

namespace {
// The first tile row is empty and the rows start at y = 0, so the floor's top lies at -1, from x =
// -5 to 15. The player's box, 1.6 high, falls from y = 2 and comes to rest with its centre about
// 0.8 above the floor.
const char* const SCENE = R"({"objects": [
  {"name": "Ground", "layer": "Ground", "position": [-5, 0],
   "components": [{"type": "Tilemap", "rows": ["....................", "####################"]}]},
  {"name": "Player", "tag": "Player", "layer": "Player", "position": [0, 2],
   "components": [{"type": "Rigidbody", "bodyType": "Dynamic", "mass": 1, "fixedRotation": true},
                  {"type": "BoxCollider", "size": [0.8, 1.6]}],
   "children": [{"name": "Feet", "tag": "PlayerFooter", "position": [0, -0.8],
                 "components": [{"type": "CircleCollider", "radius": 0.2, "isTrigger": true}]}]}
]})";

std::string RunHeadlessScene(const std::string& scene, const std::string& dataDir) {
  const std::string cmd = std::string(WARPLING_BINARY) + " --headless --scene-file " + scene +
                          " --frames 120 --trace - --trace-player --data-dir " + dataDir;
  std::FILE* p = ::popen(cmd.c_str(), "r");
  // An empty string stands for a run that could not be started; the test asserts on it before
  // parsing.
  if (!p) return {};
  std::string out;
  std::array<char, 4096> buf;
  while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  ::pclose(p);
  return out;
}
}  // namespace

TEST(HeadlessPhysicsRun, PlayerFallsLandsAndTracesItsBodyVelocity) {
  testsupport::TempAssets tmp("{}");
  tmp.Write("scene.json", SCENE);
  const std::string scene = (tmp.Path() / "scene.json").string();
  // Each run gets a data folder of its own, so nothing saved by the first can change the second.
  const std::string first = RunHeadlessScene(scene, (tmp.Path() / "data").string());
  ASSERT_FALSE(first.empty());
  std::istringstream lines(first);
  std::vector<nlohmann::json> players;
  for (std::string l; std::getline(lines, l);) {
    auto j = nlohmann::json::parse(l);
    if (j["type"] == "player") players.push_back(j);
  }
  // The trace holds one player line per frame, which lets the index below serve as a frame number.
  ASSERT_EQ(players.size(), 120u);
  EXPECT_LT(players[10]["vel"][1].get<double>(), -1.0) << "falling";
  // Two solid-ground rows down from y=0: the floor's top is y = -1.
  EXPECT_NEAR(players.back()["pos"][1].get<double>(), -1 + 0.8 + 0.02, 0.01);
  EXPECT_NEAR(players.back()["vel"][1].get<double>(), 0.0, 1e-3);
  // The whole output is compared, character by character, not just the player lines.
  EXPECT_EQ(RunHeadlessScene(scene, (tmp.Path() / "data2").string()), first);
}
