// The replay finder on a short level: it jumps the spikes, reaches the door,
// and what it writes beats the level when played from a fresh start.
#include <gtest/gtest.h>

#include "BeamSearch.hpp"
#include "CheckpointEvaluator.hpp"
#include "LevelGoal.hpp"
#include "ReplayCheck.hpp"
#include "TempAssets.hpp"

using namespace solver;

namespace {

// The spikes at x 3.5 lie between the player at 0.5 and the door at 7.5, so holding right is not
// enough and a plan has to jump.
const char* SHORT_LEVEL = R"({"objects": [
  {"template": "LevelServices"}, {"template": "LevelRules"},
  {"template": "MainCamera", "position": [0.5, -1.5, -10]}, {"template": "LevelOverlay"},
  {"name": "Ground", "layer": "Ground", "position": [-5, 7], "components": [{"type": "Tilemap", "rows": [
    "#................#", "#................#", "#................#", "#................#",
    "#................#", "#................#", "#................#", "#................#",
    "#................#", "#................#", "##################", "##################"]}]},
  {"template": "Player", "position": [0.5, -2.5]},
  {"template": "Spikes", "name": "Spikes1", "position": [3.5, -2.5]},
  {"template": "ExitDoor", "position": [7.5, -2]}
]})";

class SolverSearchTest : public ::testing::Test {
 protected:
  SolverSearchTest() {
    // The short scene takes the name Level2, which the goal below is built for, while templates
    // and other assets come from the game's own folder.
    folder.Write("Level2.json", SHORT_LEVEL);
    setup.assetsDir = WARPLING_SOURCE_DIR "/assets";
    setup.sceneFile = (folder.Path() / "Level2.json").string();
  }
  testing_support::TempDir folder;
  SimulationSetup setup;
  // The goal for Level2 is met when Level3 loads.
  LevelGoal goal = LevelGoal::For("Level2", false);
};

TEST_F(SolverSearchTest, FindsAReplayThatBeatsTheLevelFromAFreshStart) {
  SearchResult result;
  {
    // The evaluator lives only in this block, so it is gone before the replay is checked and the
    // check cannot lean on its state.
    CheckpointEvaluator evaluator(setup, {Waypoint::Parse("ExitDoor", 0.6f)}, goal, 4, 240);
    result = BeamSearch(evaluator, {.maxFrames = 600, .seconds = 60, .beamWidth = 8, .teleporter = false}).Run();
  }
  ASSERT_TRUE(result.found);
  EXPECT_TRUE(result.outcome.finished);
  // The plan goes through its script text, so this also covers the writing of the script and not
  // just the search.
  const CheckReport check = ReplayCheck::Run(setup, result.plan.ToScript(), goal);
  EXPECT_TRUE(check.passed) << check.summary;
  EXPECT_GT(check.nextSceneFrame, 0);
}

TEST_F(SolverSearchTest, ChecksTellWhyAReplayFails) {
  const struct {
    const char* script;
    const char* why;
  } cases[] = {
      {"", "Level3 never loaded"}, {"@0 key Right down\n", "Level2: "},  // into the spikes: the level reloads
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const CheckReport check = ReplayCheck::Run(setup, c.script, goal);
    EXPECT_FALSE(check.passed);
    EXPECT_NE(check.summary.find(c.why), std::string::npos) << check.summary;
  }
}

// Level3 simply counts up to Level4, but Level50, passed with true, leads to Credit instead of a
// Level51. A name without a level number throws.
TEST(LevelGoalTest, NextSceneOfALevel) {
  EXPECT_EQ(LevelGoal::For("Level3", false).nextScene, "Level4");
  EXPECT_EQ(LevelGoal::For("Level50", true).nextScene, "Credit");
  EXPECT_THROW(LevelGoal::For("Menu", false), std::invalid_argument);
}

}  // namespace
