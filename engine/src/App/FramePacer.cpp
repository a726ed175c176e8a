#include "FramePacer.hpp"

namespace engine {

double FramePacer::Deadline(double now) {
  deadline_ = deadline_ < 0 ? now + period_ : deadline_ + period_;
  // Fell behind (a slow frame, a stall): start counting again from now
  // rather than rushing frames to catch up.
  if (deadline_ < now - period_) deadline_ = now;
  return deadline_;
}

double FramePacer::FrameEnded(double now, bool presented) {
  // Only two presents in a row with no sleep between them tell whether the
  // present waited: vsync keeps them a period apart.
  const bool sample = presented && lastPresent_ >= 0;
  const bool waited = sample && now - lastPresent_ >= period_ * LONG_SHARE;
  if (sample && mode_ == Mode::PROBING) {
    ++probed_;
    if (waited) ++probedLong_;
    if (probed_ >= PROBE_FRAMES) mode_ = probedLong_ * 4 >= probed_ * 3 ? Mode::VSYNC : Mode::SLEEP;
  } else if (sample && mode_ == Mode::VSYNC) {
    // A hidden or minimised window, or a driver that stops waiting.
    shortRun_ = waited ? 0 : shortRun_ + 1;
    if (shortRun_ >= SHORT_RUN) mode_ = Mode::SLEEP;
  }
  if (presented && mode_ != Mode::SLEEP) {
    lastPresent_ = now;
    deadline_ = -1;
    return now;
  }
  // A frame that presented nothing had nothing to wait for: it sleeps too.
  lastPresent_ = -1;
  return Deadline(now);
}

}  // namespace engine
