#include "engine/Core/InputState.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The keyboard axis moves toward its target at this rate (units per second)
// and snaps to 0 when the direction reverses: full speed after 0.1 s (six
// frames at 60 Hz), back to rest in 0.1 s, and a turn never drags through
// the old direction. docs/INPUT.md has the table.
constexpr float AXIS_RATE = 10.0f;
constexpr float PAD_DEADZONE = 0.2f;

const char* const LEFT_KEYS[] = {"Left", "A"};
const char* const RIGHT_KEYS[] = {"Right", "D"};
const char* const JUMP_KEYS[] = {"Space", "Up", "W"};
}  // namespace

void InputState::BeginFrame(float unscaledDt) {
  (void)unscaledDt;
  ++frame_;
  open_ = true;
  actions_ = std::move(nextActions_);
  nextActions_.clear();
  // Ended touches were shown for one frame; fresh phases age to Stationary.
  std::erase_if(touches_, [this](const Touch& t) { return t.phase == Touch::Phase::Ended && t.phaseFrame < frame_; });
  for (auto& t : touches_)
    if (t.phaseFrame < frame_) t.phase = Touch::Phase::Stationary;
}

void InputState::UpdateAxes(float unscaledDt) {
  open_ = false;
  float target = 0;
  for (auto* k : LEFT_KEYS) if (GetKey(k)) target -= 1;
  for (auto* k : RIGHT_KEYS) if (GetKey(k)) target += 1;
  target = std::clamp(target, -1.0f, 1.0f);
  if (target != 0 && axis_ * target < 0) axis_ = 0;
  const float step = AXIS_RATE * unscaledDt;
  if (axis_ < target) axis_ = std::min(target, axis_ + step);
  else if (axis_ > target) axis_ = std::max(target, axis_ - step);
}

float InputState::GetAxis(const std::string& name) const {
  if (name != "Horizontal") return 0;
  if (std::fabs(padAxis_) > PAD_DEADZONE) return std::clamp(padAxis_, -1.0f, 1.0f);
  return axis_;
}

bool InputState::PadHeld(const std::string& button) const {
  auto it = pad_.find(button);
  return it != pad_.end() && it->second.held;
}
bool InputState::PadDown(const std::string& button) const {
  auto it = pad_.find(button);
  return it != pad_.end() && it->second.downFrame == frame_;
}
bool InputState::PadUp(const std::string& button) const {
  auto it = pad_.find(button);
  return it != pad_.end() && it->second.upFrame == frame_;
}

bool InputState::GetButton(const std::string& name) const {
  if (name == "Pause") return GetKey("Escape") || PadHeld("Start");
  if (name != "Jump") return false;
  for (auto* k : JUMP_KEYS) if (GetKey(k)) return true;
  return PadHeld("South");
}

bool InputState::GetButtonDown(const std::string& name) const {
  if (name == "Pause") return GetKeyDown("Escape");   // start counts as Escape there
  if (name != "Jump") return false;
  for (auto* k : JUMP_KEYS) if (GetKeyDown(k)) return true;
  return PadDown("South");
}

bool InputState::GetButtonUp(const std::string& name) const {
  if (name == "Pause") return !GetButton("Pause") && (GetKeyUp("Escape") || PadUp("Start"));
  if (name != "Jump") return false;
  // Let go only when nothing that jumps is still held.
  if (GetButton("Jump")) return false;
  for (auto* k : JUMP_KEYS) if (GetKeyUp(k)) return true;
  return PadUp("South");
}

bool InputState::GetKey(const std::string& key) const {
  auto it = keys_.find(key);
  return it != keys_.end() && it->second.held;
}

bool InputState::GetKeyDown(const std::string& key) const {
  auto it = keys_.find(key);
  if (it != keys_.end() && it->second.downFrame == frame_) return true;
  // The gamepad's west button places a teleporter like C; start pauses like Escape.
  if (key == "C") return PadDown("West");
  if (key == "Escape") return PadDown("Start");
  return false;
}

bool InputState::GetKeyUp(const std::string& key) const {
  auto it = keys_.find(key);
  return it != keys_.end() && it->second.upFrame == frame_;
}

void InputState::SetState(KeyState& s, bool down) {
  if (down && !s.held) s.downFrame = EdgeFrame();
  if (!down && s.held) s.upFrame = EdgeFrame();
  s.held = down;
}

void InputState::SetKey(const std::string& key, bool down) {
  if (down) lastDevice_ = InputDevice::Keyboard;
  SetState(keys_[key], down);
}

void InputState::SetGamepadButton(const std::string& button, bool down) {
  KeyState& s = pad_[button];
  // The backend pushes every button's state on each pad event: only a new press counts.
  if (down && !s.held) lastDevice_ = InputDevice::Gamepad;
  SetState(s, down);
}

void InputState::SetGamepadAxis(float x) {
  // A stick resting near the centre (drift) is not the player picking it up.
  if (std::fabs(x) > PAD_DEADZONE) lastDevice_ = InputDevice::Gamepad;
  padAxis_ = x;
}

void InputState::Record(PointerAction::Kind kind, int pointer, Vec2 position) {
  auto& list = open_ ? actions_ : nextActions_;
  // Motion between two other actions of the same pointer only needs its end:
  // a frame that never comes (a stalled loop) cannot pile up motion.
  if (kind == PointerAction::Kind::Move && !list.empty() && list.back().kind == kind && list.back().pointer == pointer) {
    list.back().position = position;
    return;
  }
  list.push_back({kind, pointer, position});
}

void InputState::TouchDown(int finger, Vec2 position) {
  lastDevice_ = InputDevice::Touch;
  for (auto& t : touches_)
    if (t.fingerId == finger) {
      t.position = position;
      // A finger that went up and down again before anyone looked is a new touch.
      if (t.phase == Touch::Phase::Ended) {
        t.phase = Touch::Phase::Began;
        t.phaseFrame = EdgeFrame();
        Record(PointerAction::Kind::Down, finger, position);
      } else {
        Record(PointerAction::Kind::Move, finger, position);
      }
      return;
    }
  touches_.push_back({finger, position, Touch::Phase::Began, EdgeFrame()});
  Record(PointerAction::Kind::Down, finger, position);
}

void InputState::TouchMove(int finger, Vec2 position) {
  for (auto& t : touches_)
    if (t.fingerId == finger && t.phase != Touch::Phase::Ended) {
      t.position = position;
      Record(PointerAction::Kind::Move, finger, position);
      if (t.phase != Touch::Phase::Began || t.phaseFrame < EdgeFrame()) {
        t.phase = Touch::Phase::Moved;
        t.phaseFrame = EdgeFrame();
      }
    }
}

// The touch stays listed, Ended, for the frame it ends in: a tap that goes
// down and up between two frames is still seen.
void InputState::TouchUp(int finger, Vec2 position) {
  for (auto& t : touches_)
    if (t.fingerId == finger && t.phase != Touch::Phase::Ended) {
      t.position = position;
      t.phase = Touch::Phase::Ended;
      t.phaseFrame = EdgeFrame();
      Record(PointerAction::Kind::Up, finger, position);
    }
}

void InputState::MouseDown(Vec2 position) {
  lastDevice_ = InputDevice::Mouse;
  mouse_ = position;
  if (!mouseHeld_) {
    mouseDownFrame_ = EdgeFrame();
    Record(PointerAction::Kind::Down, PointerAction::MOUSE, position);
  }
  mouseHeld_ = true;
}

void InputState::MouseMove(Vec2 position) {
  mouse_ = position;
  // A hovering mouse touches nothing.
  if (mouseHeld_) Record(PointerAction::Kind::Move, PointerAction::MOUSE, position);
}

void InputState::MouseUp(Vec2 position) {
  mouse_ = position;
  if (mouseHeld_) {
    mouseUpFrame_ = EdgeFrame();
    Record(PointerAction::Kind::Up, PointerAction::MOUSE, position);
  }
  mouseHeld_ = false;
}

void InputState::ReleaseAll() {
  for (auto& [k, s] : keys_) SetState(s, false);
  for (auto& [k, s] : pad_) SetState(s, false);
  for (auto& t : touches_)
    if (t.phase != Touch::Phase::Ended) TouchUp(t.fingerId, t.position);
  if (mouseHeld_) MouseUp(mouse_);
  padAxis_ = 0;
  axis_ = 0;
}

}  // namespace engine
