#include "App/FramePacer.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::FramePacer;

constexpr double PERIOD = 1.0 / 60;

// Plays `frames` frames that each take `work` seconds and whose present
// (when `presented`) blocks until the next vsync when `vsync` is set;
// sleeps as the pacer says. Returns the end time of the last frame.
struct Display {
  FramePacer pacer{PERIOD};
  double now = 0;
  double starts[2] = {-1, -1};
  double Run(int frames, double work, bool presented, bool vsync) {
    for (int i = 0; i < frames; ++i) {
      starts[0] = starts[1];
      starts[1] = now;
      now += work;
      if (presented && vsync) now = std::ceil(now / PERIOD + 1e-9) * PERIOD;
      const double until = pacer.FrameEnded(now, presented);
      if (until > now) now = until;
    }
    return now;
  }
  double LastInterval() const { return starts[1] - starts[0]; }
};

TEST(FramePacerTest, SleepsToEachDeadlineWhenPresentsDoNotWait) {
  Display d;
  d.Run(20, 0.001, true, false);
  EXPECT_FALSE(d.pacer.TrustsVsync());
  // From now on a frame starts every period, whatever its work.
  const double start = d.now;
  d.Run(60, 0.002, true, false);
  EXPECT_NEAR(d.now - start, 60 * PERIOD, PERIOD);
  EXPECT_NEAR(d.LastInterval(), PERIOD, 1e-9);
}

TEST(FramePacerTest, AddsNothingWhenPresentsWaitForTheDisplay) {
  Display d;
  d.Run(20, 0.002, true, true);
  EXPECT_TRUE(d.pacer.TrustsVsync());
  const double start = d.now;
  d.Run(60, 0.002, true, true);
  EXPECT_NEAR(d.now - start, 60 * PERIOD, 1e-6);
}

TEST(FramePacerTest, StopsTrustingVsyncOnceItStopsWaiting) {
  Display d;
  d.Run(20, 0.002, true, true);
  ASSERT_TRUE(d.pacer.TrustsVsync());
  // The window is hidden: presents come back at once.
  d.Run(20, 0.001, true, false);
  EXPECT_FALSE(d.pacer.TrustsVsync());
  const double start = d.now;
  d.Run(60, 0.001, true, false);
  EXPECT_NEAR(d.now - start, 60 * PERIOD, PERIOD);
}

TEST(FramePacerTest, FramesWithNothingToShowSleepEvenUnderVsync) {
  Display d;
  d.Run(20, 0.002, true, true);
  ASSERT_TRUE(d.pacer.TrustsVsync());
  const double start = d.now;
  d.Run(60, 0.0005, false, true);
  EXPECT_NEAR(d.now - start, 60 * PERIOD, PERIOD);
  EXPECT_TRUE(d.pacer.TrustsVsync());  // skipped frames tell nothing about the present
}

TEST(FramePacerTest, ASlowFrameIsNotFollowedByARushToCatchUp) {
  Display d;
  d.Run(20, 0.001, true, false);
  d.Run(1, 0.25, true, false);  // a stall of fifteen periods
  d.Run(3, 0.001, true, false);
  EXPECT_NEAR(d.LastInterval(), PERIOD, 1e-9);
}

}  // namespace
