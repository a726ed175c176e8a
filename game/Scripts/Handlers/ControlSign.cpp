/*
 * Plays a looping picture sequence chosen by the last input device. One clock, elapsed_, runs
 * across device changes, so a new device's pictures carry on from the current time.
 */
#include "Handlers/ControlSign.hpp"

#include <cmath>

#include <algorithm>

#include "engine/Core/InputState.hpp"
#include "engine/Core/Time.hpp"

WARPLING_REGISTER(ControlSign) {
  d.Field("keyboard", &ControlSign::keyboard)
      .Field("gamepad", &ControlSign::gamepad)
      .Field("touch", &ControlSign::touch)
      .Field("frameTime", &ControlSign::frameTime);
}

void ControlSign::OnStart() {
  renderer_ = GetSceneObject().GetComponent<engine::SpriteRenderer>();
  // Draws the first picture before any update; renderer_ has to be looked up first, as Show gives
  // up without it.
  Show();
}

// Unscaled time: a paused game still shows the key moving.
void ControlSign::OnUpdate() {
  elapsed_ += GetTime().UnscaledDeltaTime();
  Show();
}

const std::vector<engine::SpriteRef>& ControlSign::Frames() const {
  switch (GetInput().LastDevice()) {
    case engine::InputDevice::Keyboard:
      return keyboard;
    case engine::InputDevice::Gamepad:
      return gamepad;
    default:
      return touch;
  }
}

void ControlSign::Show() {
  const auto& frames = Frames();
  if (!renderer_ || frames.empty()) return;
  // A zero or negative frameTime would break the division below, so half a second stands in.
  const float step = frameTime > 0 ? frameTime : 0.5f;
  // With two frames of 0.5 s, 1.3 s gives 2.6, which wraps to 0.6 and picks frame 0.
  const auto at = static_cast<size_t>(std::fmod(elapsed_ / step, static_cast<float>(frames.size())));
  renderer_->SetSprite(frames[std::min(at, frames.size() - 1)]);
}
