/*
 * Checks the smoothing and stepping functions against worked numbers, and the random generator for
 * its ranges and for giving equal seeds equal sequences.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Core/Math.hpp"
#include "engine/Core/Random.hpp"

using namespace engine;

TEST(SmoothDampTest, ReproducesTheTuningValues) {
  // From 0 toward 6 with smooth time 0.05 and a 0.02 s step.
  Vec3 current{}, velocity{};
  // SmoothDamp updates velocity through its reference, so each value depends on the steps before
  // it.
  const float expected[] = {1.152f, 2.856f, 4.154f, 4.976f, 5.453f};
  for (float e : expected) {
    current = SmoothDamp(current, {6, 0, 0}, velocity, 0.05f, UNBOUNDED_SPEED, 0.02f);
    EXPECT_NEAR(current.x, e, 0.001f);
  }
}

TEST(SmoothDampTest, NeverOvershootsTheTarget) {
  // A speed of 100 over 0.02 s would carry 2 units, far past a target 0.01 away; the result must
  // be exactly the target, with the velocity cleared.
  Vec3 current{0, 0, 0}, velocity{100, 0, 0};
  current = SmoothDamp(current, {0.01f, 0, 0}, velocity, 0.05f, UNBOUNDED_SPEED, 0.02f);
  EXPECT_EQ(current.x, 0.01f);
  EXPECT_EQ(velocity.x, 0.0f);
}

TEST(StepTowardsTest, StepsAFullStepAndStaysPutAtTheTarget) {
  // The step is 5 * 0.1 = 0.5 along (3, 4) / 5, which is (0.3, 0.4).
  EXPECT_EQ(StepTowards({0, 0, 0}, {3, 4, 0}, 5, 0.1f), Vec3(0.3f, 0.4f, 0));
  EXPECT_EQ(StepTowards({1, 1, 0}, {1, 1, 0}, 5, 0.1f), Vec3(1, 1, 0));
  // Never shortened: it passes a close target.
  EXPECT_FLOAT_EQ(StepTowards({0, 0, 0}, {0.01f, 0, 0}, 1, 0.1f).x, 0.1f);
}

TEST(RandomTest, RangesAndRepeatability) {
  Random a(7), b(7);
  std::set<int> ints;
  for (int i = 0; i < 2000; ++i) {
    const float f = a.Range(-0.4f, 0.4f);
    EXPECT_GE(f, -0.4f);
    EXPECT_LE(f, 0.4f);
    EXPECT_EQ(f, b.Range(-0.4f, 0.4f));
    ints.insert(a.Range(0, 2));
    // b repeats each draw of a, used or not, or the two sequences would drift apart.
    b.Range(0, 2);
    const Vec2 c = a.InsideUnitCircle();
    EXPECT_LE(c.x * c.x + c.y * c.y, 1.0f);
    b.InsideUnitCircle();
    const Vec3 s = a.InsideUnitSphere();
    EXPECT_LE(s.Dot(s), 1.0f);
    b.InsideUnitSphere();
  }
  EXPECT_EQ(ints, (std::set<int>{0, 1}));  // half-open
  EXPECT_EQ(a.Range(3, 3), 3);
}
