#include "engine/Core/InputState.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The keyboard axis moves toward its target at this rate (units per second)
// and snaps to 0 when the direction reverses: full speed after 0.1 s, and a
// turn never drags through the old direction.
constexpr float AXIS_RATE = 10.0f;
constexpr float PAD_DEADZONE = 0.2f;

const char* const LEFT_KEYS[] = {"Left", "A"};
const char* const RIGHT_KEYS[] = {"Right", "D"};
const char* const JUMP_KEYS[] = {"Space", "Up", "W"};
}  // namespace

void InputState::BeginFrame(float unscaledDt) {
  for (auto& [k, s] : keys_) s.down = s.up = false;
  for (auto& [k, s] : pad_) s.down = s.up = false;
  mouseDown_ = mouseUp_ = false;
  for (auto& t : touches_) t.phase = Touch::Phase::Stationary;
  (void)unscaledDt;
}

void InputState::UpdateAxes(float unscaledDt) {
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

bool InputState::GetButton(const std::string& name) const {
  if (name != "Jump") return false;
  for (auto* k : JUMP_KEYS) if (GetKey(k)) return true;
  auto it = pad_.find("South");
  return it != pad_.end() && it->second.held;
}

bool InputState::GetButtonDown(const std::string& name) const {
  if (name != "Jump") return false;
  for (auto* k : JUMP_KEYS) if (GetKeyDown(k)) return true;
  auto it = pad_.find("South");
  return it != pad_.end() && it->second.down;
}

bool InputState::GetButtonUp(const std::string& name) const {
  if (name != "Jump") return false;
  for (auto* k : JUMP_KEYS) if (GetKeyUp(k)) return true;
  auto it = pad_.find("South");
  return it != pad_.end() && it->second.up;
}

bool InputState::GetKey(const std::string& key) const {
  auto it = keys_.find(key);
  return it != keys_.end() && it->second.held;
}
bool InputState::GetKeyDown(const std::string& key) const {
  auto it = keys_.find(key);
  if (it != keys_.end() && it->second.down) return true;
  // The gamepad's west button places a teleporter like C.
  if (key == "C") {
    auto p = pad_.find("West");
    return p != pad_.end() && p->second.down;
  }
  return false;
}
bool InputState::GetKeyUp(const std::string& key) const {
  auto it = keys_.find(key);
  return it != keys_.end() && it->second.up;
}

void InputState::SetKey(const std::string& key, bool down) {
  auto& s = keys_[key];
  if (down && !s.held) s.down = true;
  if (!down && s.held) s.up = true;
  s.held = down;
}

void InputState::SetGamepadButton(const std::string& button, bool down) {
  auto& s = pad_[button];
  if (down && !s.held) s.down = true;
  if (!down && s.held) s.up = true;
  s.held = down;
}

void InputState::TouchDown(int finger, Vec2 position) {
  for (auto& t : touches_)
    if (t.fingerId == finger) {
      t.position = position;
      return;
    }
  touches_.push_back({finger, position, Touch::Phase::Began});
}

void InputState::TouchMove(int finger, Vec2 position) {
  for (auto& t : touches_)
    if (t.fingerId == finger) {
      t.position = position;
      if (t.phase != Touch::Phase::Began) t.phase = Touch::Phase::Moved;
    }
}

void InputState::TouchUp(int finger, Vec2) {
  std::erase_if(touches_, [finger](const Touch& t) { return t.fingerId == finger; });
}

void InputState::MouseDown(Vec2 position) {
  mouse_ = position;
  if (!mouseHeld_) mouseDown_ = true;
  mouseHeld_ = true;
}

void InputState::MouseUp(Vec2 position) {
  mouse_ = position;
  if (mouseHeld_) mouseUp_ = true;
  mouseHeld_ = false;
}

void InputState::ReleaseAll() {
  for (auto& [k, s] : keys_) if (s.held) { s.held = false; s.up = true; }
  for (auto& [k, s] : pad_) if (s.held) { s.held = false; s.up = true; }
  touches_.clear();
  if (mouseHeld_) { mouseHeld_ = false; mouseUp_ = true; }
  padAxis_ = 0;
}

}  // namespace engine
