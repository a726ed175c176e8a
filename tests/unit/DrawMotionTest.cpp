/*
 * Checks where an object is drawn at a moment between two simulation steps. The calls follow a
 * frame: BeforeSteps first, then a move and AfterStep for each step, then Drawn with a fraction
 * from 0 (the step before last) to 1 (the last step). Small moves made by steps are blended, while
 * jumps and moves made outside the steps show at once.
 */
#include "Render/DrawMotion.hpp"

#include <gtest/gtest.h>

#include "AssetFolder.hpp"
#include "engine/Core/Engine.hpp"

namespace {

using engine::Vec3;

class DrawMotionTest : public ::testing::Test {
 protected:
  DrawMotionTest() : engine_({.assetsDir = assets_.Root()}) {
    engine_.GetScenes().LoadScene("Main");
    object_ = engine_.CreateObject("Mover");
    parent_ = engine_.CreateObject("Parent");
  }
  // One step that moves the object to `to` (and turns it to `degrees`).
  void Step(Vec3 to, float degrees = 0) {
    object_->SetPosition(to);
    object_->SetRotation(degrees);
    motion_.AfterStep(*object_);
  }
  // Drawn fills in position and angle together; this helper and TurnedAt each pass on one of the
  // two.
  Vec3 DrawnAt(float fraction) {
    Vec3 p;
    float degrees;
    motion_.Drawn(*object_, fraction, p, degrees);
    return p;
  }
  float TurnedAt(float fraction) {
    Vec3 p;
    float degrees;
    motion_.Drawn(*object_, fraction, p, degrees);
    return degrees;
  }
  AssetFolder assets_;
  // Members are built in the order they are declared, and the engine needs the folder's path, so
  // assets_ has to stay above it.
  engine::Engine engine_;
  engine::SceneObject* object_ = nullptr;
  engine::SceneObject* parent_ = nullptr;
  engine::DrawMotion motion_;
};

TEST_F(DrawMotionTest, DrawsBetweenTheLastTwoSteps) {
  motion_.BeforeSteps(*object_);
  Step({0.1f, 0, 0});
  Step({0.2f, 0.1f, 0});
  EXPECT_NEAR(DrawnAt(0).x, 0.1f, 1e-6);
  // A quarter of the way from 0.1 to 0.2 is 0.1 + 0.25 * 0.1 = 0.125, and from 0 to 0.1 in y it is
  // 0.025.
  EXPECT_NEAR(DrawnAt(0.25f).x, 0.125f, 1e-6);
  EXPECT_NEAR(DrawnAt(0.25f).y, 0.025f, 1e-6);
  EXPECT_NEAR(DrawnAt(1).x, 0.2f, 1e-6);
}

TEST_F(DrawMotionTest, WhatIsPutSomewhereIsDrawnThereNotSlid) {
  struct Case {
    const char* what;
    Vec3 stepTo;     // where a step takes it from the origin
    bool frameMove;  // then frame code moves it to (5, 5)
  };
  const Case cases[] = {
      {"a teleporter's jump in a step", {3, 0, 0}, false},
      {"moved by frame code after the step", {0.1f, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    object_->SetPosition({0, 0, 0});
    // Clears the steps of the case before, which would otherwise be blended into this one.
    motion_ = {};
    motion_.BeforeSteps(*object_);
    // A step at rest makes the origin the earlier position, so a slide in the first case would
    // show at x 1.5 rather than 3.
    Step({0, 0, 0});
    Step(c.stepTo);
    if (c.frameMove) object_->SetPosition({5, 5, 0});
    const Vec3 expected = c.frameMove ? Vec3{5, 5, 0} : c.stepTo;
    EXPECT_EQ(DrawnAt(0.5f), expected);
  }
}

TEST_F(DrawMotionTest, AMoveBeforeTheFramesStepsStartsTheSlideFromThere) {
  motion_.BeforeSteps(*object_);
  Step({1, 0, 0});
  object_->SetPosition({-4, 0, 0});  // frame code, between frames
  // Takes up -4 as the new start. Halfway to -3.9 is then -3.95; a slide from the old step at 1
  // would give -1.45.
  motion_.BeforeSteps(*object_);
  Step({-3.9f, 0, 0});
  EXPECT_NEAR(DrawnAt(0.5f).x, -3.95f, 1e-5);
}

TEST_F(DrawMotionTest, AChildIsDrawnWithItsMovingParent) {
  object_->SetParent(parent_);
  object_->SetLocalPosition({0, 1, 0});
  motion_.BeforeSteps(*object_);
  parent_->SetPosition({0, 0, 0});
  motion_.AfterStep(*object_);
  // Only the parent moves. The child's local position stays (0, 1), so a blend of local positions
  // would miss the 0.2 it travels in the world.
  parent_->SetPosition({0.2f, 0, 0});
  motion_.AfterStep(*object_);
  EXPECT_NEAR(DrawnAt(0.5f).x, 0.1f, 1e-6);
  EXPECT_NEAR(DrawnAt(0.5f).y, 1.0f, 1e-6);
}

TEST_F(DrawMotionTest, TurnsTheShortWayRound) {
  motion_.BeforeSteps(*object_);
  Step({0, 0, 0}, 350);
  Step({0, 0, 0}, 10);
  const float half = TurnedAt(0.5f);
  // From 350 to 10 the short way is 20 degrees, with 0 or 360 halfway; the remainder maps both to
  // 0. The long way would pass 180.
  EXPECT_NEAR(std::fmod(half + 360, 360.0f), 0, 1e-4);
}

}  // namespace
