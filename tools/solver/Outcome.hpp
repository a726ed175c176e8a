#pragma once

namespace solver {

// Where a candidate run ended up. Plain data: it crosses a pipe from the
// process that simulated it.
struct Outcome {
  int goalsReached = 0;  // waypoints reached, in order
  bool alive = true;
  bool failed = false;    // a wrong scene loaded or an error was logged
  bool finished = false;  // the end conditions hold
  float x = 0, y = 0, vx = 0, vy = 0;
  float distance = 0;  // to the next waypoint
  long frames = 0;     // frames of input, without the wait for the scene switch
  long endFrame = 0;   // the frame the end conditions held
};

}  // namespace solver
