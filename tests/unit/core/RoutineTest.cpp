/*
 * Checks how coroutine routines wait on game time and on frames, and when they end: with their
 * owner, on deactivation or by an exception. A small component records the time of each wake-up
 * and the fixture steps the engine in frames of 0.1 s. The last test drives the clock alone,
 * without running frames.
 */
#include <gtest/gtest.h>

#include "engine/Engine.hpp"

using namespace engine;

namespace {

// Counts its wake-ups; waits as told.
class Ticker : public Component {
  WARPLING_COMPONENT(Ticker)
 public:
  std::vector<double> wakes;
  Routine EverySeconds(float s, int times) {
    for (int i = 0; i < times; ++i) {
      co_await WaitSeconds(s);
      wakes.push_back(GetTime().TimeSinceStart());
    }
  }
  Routine EveryFrame(int times) {
    for (int i = 0; i < times; ++i) {
      co_await NextFrame();
      wakes.push_back(GetTime().TimeSinceStart());
    }
  }
  Routine Failing() {
    co_await NextFrame();
    throw std::runtime_error("routine broke");
  }
};

}  // namespace

WARPLING_REGISTER(Ticker) {}

namespace {

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() { engine.GetLog().SetEchoToStderr(false); }
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) engine.RunFrame(dt);
  }
  Engine engine;
  // Needs engine declared above it, since members are initialised in that order. The pointer is
  // good only until the component's object is destroyed.
  Ticker* ticker = engine.CreateObject("t")->AddComponent<Ticker>();
};

TEST_F(RoutineTest, WaitsOnGameTime) {
  ticker->StartRoutine(ticker->EverySeconds(0.25f, 2));
  Frames(6);
  // Started at time 0: resumes in the first frames at or past 0.25 and 0.5 s.
  ASSERT_EQ(ticker->wakes.size(), 2u);
  // The first wait is due at 0.25 and ends in the frame at 0.3; the second counts from there, is
  // due at 0.55 and ends at 0.6.
  EXPECT_NEAR(ticker->wakes[0], 0.3, 1e-9);
  EXPECT_NEAR(ticker->wakes[1], 0.6, 1e-9);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsTimedWaitsButNotFrameWaits) {
  ticker->StartRoutine(ticker->EverySeconds(0.05f, 1));
  ticker->StartRoutine(ticker->EveryFrame(3));
  engine.GetTime().SetTimeScale(0);
  Frames(5);
  EXPECT_EQ(ticker->wakes.size(), 3u);  // the frame waits only
  EXPECT_EQ(engine.GetTime().TimeSinceStart(), 0.0);
  engine.GetTime().SetTimeScale(1);
  // One frame adds 0.1 s, more than the 0.05 s the held wait still needs.
  Frames(1);
  EXPECT_EQ(ticker->wakes.size(), 4u);
}

TEST_F(RoutineTest, AZeroWaitStillLastsUntilTheNextFrame) {
  engine.GetTime().SetTimeScale(0);
  // The clock stands still, so a zero wait is due at once, yet the routine may go round its loop
  // just once a frame.
  ticker->StartRoutine(ticker->EverySeconds(0, 3));
  Frames(1);
  EXPECT_EQ(ticker->wakes.size(), 1u);
  Frames(2);
  EXPECT_EQ(ticker->wakes.size(), 3u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
  ticker->StartRoutine(ticker->EveryFrame(100));
  Frames(2);
  // Read before Destroy, because ticker and its list are gone after the next frame.
  const size_t before = ticker->wakes.size();
  Ref<Ticker> ref(ticker);
  engine.Destroy(&ticker->GetSceneObject());
  Frames(3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(before, 2u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
  ticker->StartRoutine(ticker->EveryFrame(100));
  Frames(1);
  ticker->GetSceneObject().SetActive(false);
  Frames(3);
  EXPECT_EQ(ticker->wakes.size(), 1u);
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds) {
  std::vector<std::string> errors;
  engine.GetLog().AddSink([&](LogLevel l, const std::string& m) {
    if (l == LogLevel::Error) errors.push_back(m);
  });
  ticker->StartRoutine(ticker->Failing());
  ticker->StartRoutine(ticker->EveryFrame(2));
  Frames(3);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "routine broke [Ticker.routine on 't']");
  EXPECT_EQ(ticker->wakes.size(), 2u);
}

TEST(TimeTest, PhysicsStepsFollowScaledTime) {
  Engine engine;
  Time& time = engine.GetTime();
  int steps = 0;
  for (int i = 0; i < 60; ++i) {
    time.BeginFrame(1.0 / 60);
    steps += time.TakePhysicsSteps();
  }
  EXPECT_EQ(steps, 50);  // one second at 0.02 s
  time.SetTimeScale(0);
  time.BeginFrame(1.0 / 60);
  EXPECT_EQ(time.TakePhysicsSteps(), 0);
  EXPECT_EQ(time.FrameDeltaTime(), 0.0f);
  time.SetTimeScale(1);
  // Without the cap, five seconds would ask for 250 steps of 0.02 s.
  time.BeginFrame(5.0);  // a stall is capped
  EXPECT_LE(time.TakePhysicsSteps(), Time::MAX_STEPS_PER_FRAME);
}

}  // namespace
