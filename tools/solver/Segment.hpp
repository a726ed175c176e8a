#pragma once

namespace solver {

// One stretch of play: a run direction held for `frames`, optionally a jump
// pressed at its first frame and held for `jumpFrames`, and a teleporter tap.
struct Segment {
  int direction = 0;  // -1 Left, 0 none, +1 Right
  int frames = 1;
  int jumpFrames = 0;  // 0: no jump
  bool teleporter = false;
};

}  // namespace solver
