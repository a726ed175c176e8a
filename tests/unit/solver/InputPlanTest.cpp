/*
 * Checks how a plan of segments becomes the key script that the engine's runner reads, and how a
 * waypoint is read from text. Segments are laid end to end and keys are written only when they
 * change, so the scripts are compared as exact text and also parsed by the engine.
 */
#include "InputPlan.hpp"

#include <gtest/gtest.h>

#include "Waypoint.hpp"
#include "engine/App/InputScript.hpp"

using solver::InputPlan;
using solver::Segment;

namespace {

// Segments are written as direction, frames, jump frames and teleporter tap.
struct Case {
  const char* what;
  std::vector<Segment> segments;
  const char* script;
};

class InputPlanTest : public ::testing::TestWithParam<Case> {};

TEST_P(InputPlanTest, WritesTheRunnersScript) {
  const InputPlan plan(GetParam().segments);
  EXPECT_EQ(plan.ToScript(), GetParam().script);
  EXPECT_NO_THROW(engine::InputScript::Parse(plan.ToScript()));
}

// Jump is let go after its own length or one frame before the segment ends, whichever comes first.
// In the last case the segment starts at frame 7 and lasts 2, so a jump of 2 is cut to 1 and ends
// at frame 8.
INSTANTIATE_TEST_SUITE_P(
    Plans, InputPlanTest,
    ::testing::Values(
        Case{"nothing", {}, ""},
        Case{"a held run stays down across segments",
             {{1, 10, 0, false}, {1, 5, 0, false}},
             "@0 key Right down\n@15 key Right up\n"},
        Case{"a turn lets go of one key as the other goes down",
             {{1, 4, 0, false}, {-1, 4, 0, false}},
             "@0 key Right down\n@4 key Right up\n@4 key Left down\n@8 key Left up\n"},
        Case{"a full jump lets go a frame early, so the next is a fresh press",
             {{0, 6, 1000, false}, {0, 6, 1000, false}},
             "@0 key Space down\n@5 key Space up\n@6 key Space down\n@11 key Space up\n"},
        Case{"a teleporter tap is a press of one frame", {{0, 3, 0, true}}, "@0 key C down\n@1 key C up\n"},
        Case{"waiting writes nothing but moves the next press",
             {{0, 7, 0, false}, {-1, 2, 2, false}},
             "@7 key Left down\n@7 key Space down\n@8 key Space up\n@9 key Left up\n"}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so spaces and commas are
      // replaced. The cast matters because isalnum is undefined for negative values.
      std::string name;
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST(InputPlanTest, AnOpenPrefixIsWhatEveryLongerPlanShares) {
  const InputPlan prefix({{1, 10, 4, false}});
  // Passing false leaves Right held, with no release at frame 10, because the next segment may go
  // on holding it.
  const std::string open = prefix.ToScript(false);
  EXPECT_EQ(open, "@0 key Right down\n@0 key Space down\n@4 key Space up\n");
  for (const Segment& next : {Segment{1, 5, 0, false}, Segment{-1, 5, 0, true}, Segment{0, 5, 1000, false}})
    EXPECT_EQ(prefix.With(next).ToScript().rfind(open, 0), 0u);
  EXPECT_EQ(prefix.With({0, 5, 0, false}).Frames(), 15);
}

TEST(WaypointTest, PointsAndObjects) {
  const auto point = solver::Waypoint::Parse("12.5,-3", 0.6f);
  EXPECT_TRUE(point.object.empty());
  EXPECT_EQ(point.point, (engine::Vec2{12.5f, -3}));
  EXPECT_EQ(solver::Waypoint::Parse("ExitDoor", 0.6f).object, "ExitDoor");
  // A comma alone does not make a point: with a part that is not a number, the whole text is kept
  // as an object name.
  EXPECT_EQ(solver::Waypoint::Parse("Door,2", 0.6f).object, "Door,2");
  EXPECT_THROW(solver::Waypoint::Parse("", 0.6f), std::invalid_argument);
}

}  // namespace
