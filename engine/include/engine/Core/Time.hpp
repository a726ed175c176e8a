#pragma once

namespace engine {

// Game time. Frame time and waits are scaled by the time scale; at 0 no
// physics step runs and waits on game time stand still.
class Time {
 public:
  static constexpr float PHYSICS_STEP = 0.02f;
  static constexpr int MAX_STEPS_PER_FRAME = 8;

  // Inside a physics-step callback this is the step length, as elsewhere.
  float DeltaTime() const { return inPhysicsStep_ ? PHYSICS_STEP : deltaTime_; }
  float FrameDeltaTime() const { return deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float FixedDeltaTime() const { return PHYSICS_STEP; }
  double TimeSinceStart() const { return time_; }
  double UnscaledTimeSinceStart() const { return unscaledTime_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // The player's game speed (an assist), multiplying the time scale: pausing
  // and resuming keep to 0 and 1 and the chosen speed stays.
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed > 0 ? speed : 1; }
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  long FrameCount() const { return frameCount_; }
  bool InPhysicsStep() const { return inPhysicsStep_; }
  // How far game time has run past the last physics step, in steps (0 to 1):
  // drawing places moving things that far between their last two steps.
  float StepFraction() const {
    const double f = accumulator_ / PHYSICS_STEP;
    return static_cast<float>(f < 0 ? 0 : f > 1 ? 1 : f);
  }

  // Engine side.
  void BeginFrame(double unscaledDt);
  // How many physics steps this frame owes; consumes them from the accumulator.
  int TakePhysicsSteps();
  void SetInPhysicsStep(bool on) { inPhysicsStep_ = on; }

 private:
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  double time_ = 0, unscaledTime_ = 0, accumulator_ = 0;
  float timeScale_ = 1, speed_ = 1;
  int targetFrameRate_ = 60;
  long frameCount_ = 0;
  bool inPhysicsStep_ = false;
};

}  // namespace engine
