#pragma once
// Engine-private: when the window loop may start its next frame. Renderers
// that promise vsync do not all keep it (SDL's software renderer returns
// from present at once), so the pacer watches how long frames really take:
// while presents wait for the display it adds nothing; otherwise it sleeps
// to each frame's deadline so that a frame costs its work and no more.
// Times are seconds on one steady clock; the caller sleeps.
namespace engine {

class FramePacer {
 public:
  explicit FramePacer(double period) : period_(period > 0 ? period : 1.0 / 60) {}

  // A frame has ended at `now`, after its present or without one (nothing
  // changed). Returns the time to sleep until before the next frame starts;
  // `now` or earlier means at once.
  double FrameEnded(double now, bool presented);

  bool TrustsVsync() const { return mode_ == Mode::VSYNC; }
  double Period() const { return period_; }

 private:
  enum class Mode { PROBING, VSYNC, SLEEP };
  // Presents that came back sooner than this share of a period after the
  // last one did not wait for the display.
  static constexpr double LONG_SHARE = 0.8;
  static constexpr int PROBE_FRAMES = 8;  // pairs of presents looked at first
  static constexpr int SHORT_RUN = 8;     // quick presents in a row that end trust in vsync

  double Deadline(double now);

  double period_;
  Mode mode_ = Mode::PROBING;
  double deadline_ = -1;
  double lastPresent_ = -1;
  int probed_ = 0, probedLong_ = 0, shortRun_ = 0;
};

}  // namespace engine
