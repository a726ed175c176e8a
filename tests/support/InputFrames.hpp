#pragma once
// One frame of input as the engine runs it: begin, feed (where a script or a
// backend would push its events), then the axes.
#include "engine/Core/InputState.hpp"

namespace testing_support {

constexpr float INPUT_FRAME = 1.0f / 60;

template <class F> void Frame(engine::InputState& in, F&& feed) {
  in.BeginFrame(INPUT_FRAME);
  feed();
  in.UpdateAxes(INPUT_FRAME);
}
inline void Frame(engine::InputState& in) {
  Frame(in, [] {});
}

}  // namespace testing_support
