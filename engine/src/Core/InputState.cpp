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

}  // namespace

std::vector<std::string> InputState::DefaultKeys(const std::string& action) {
  if (action == "Left") return {"Left", "A"};
  if (action == "Right") return {"Right", "D"};
  if (action == "Jump") return {"Space", "Up", "W"};
  if (action == "Teleporter") return {"C"};
  if (action == "Restart") return {"R"};
  if (action == "Pause") return {"Escape"};
  return {};
}

InputState::InputState() {
  for (const char* action : BINDABLE_ACTIONS) buttons_[action].keys = DefaultKeys(action);
  buttons_["Jump"].pads = {"South"};
  buttons_["Teleporter"].pads = {"West"};
  buttons_["Restart"].pads = {"North"};
  buttons_["Pause"].pads = {"Start"};
  buttons_["Submit"] = {{"Return", "Keypad Enter", "Space"}, {"South"}};
  buttons_["Cancel"] = {{"Escape"}, {"East"}};
}

void InputState::SetKeys(const std::string& action, std::vector<std::string> keys) {
  auto it = buttons_.find(action);
  if (it == buttons_.end() || DefaultKeys(action).empty()) return;
  // Keys still held keep their state; only what they mean changes.
  it->second.keys = keys.empty() ? DefaultKeys(action) : std::move(keys);
}

const std::vector<std::string>& InputState::KeysOf(const std::string& action) const {
  static const std::vector<std::string> none;
  const ButtonDef* b = FindButton(action);
  return b ? b->keys : none;
}

const InputState::ButtonDef* InputState::FindButton(const std::string& name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : &it->second;
}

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
  for (auto& k : KeysOf("Left"))
    if (GetKey(k)) target -= 1;
  for (auto& k : KeysOf("Right"))
    if (GetKey(k)) target += 1;
  target = std::clamp(target, -1.0f, 1.0f);
  if (target != 0 && axis_ * target < 0) axis_ = 0;
  const float step = AXIS_RATE * unscaledDt;
  if (axis_ < target) axis_ = std::min(target, axis_ + step);
  else if (axis_ > target) axis_ = std::max(target, axis_ - step);
}

float InputState::GetAxis(const std::string& name) const {
  if (name != "Horizontal") return 0;
  // The d-pad wins over the stick, whoever fed it (a pad or the script).
  if (PadHeld("DpadLeft") != PadHeld("DpadRight")) return PadHeld("DpadRight") ? 1.0f : -1.0f;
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
  const ButtonDef* b = FindButton(name);
  if (!b) return false;
  for (auto& k : b->keys)
    if (GetKey(k)) return true;
  for (auto& p : b->pads)
    if (PadHeld(p)) return true;
  return false;
}

bool InputState::GetButtonDown(const std::string& name) const {
  const ButtonDef* b = FindButton(name);
  if (!b) return false;
  for (auto& k : b->keys)
    if (KeyDownHere(k)) return true;
  for (auto& p : b->pads)
    if (PadDown(p)) return true;
  return false;
}

bool InputState::KeyDownHere(const std::string& key) const {
  auto it = keys_.find(key);
  return it != keys_.end() && it->second.downFrame == frame_;
}

bool InputState::GetButtonUp(const std::string& name) const {
  const ButtonDef* b = FindButton(name);
  // Let go only when nothing of the button is still held (Space up while W is down is no release).
  if (!b || GetButton(name)) return false;
  for (auto& k : b->keys)
    if (GetKeyUp(k)) return true;
  for (auto& p : b->pads)
    if (PadUp(p)) return true;
  return false;
}

void InputState::ConsumeButtonDown(const std::string& name) {
  const ButtonDef* b = FindButton(name);
  if (!b) return;
  auto consume = [this](std::map<std::string, KeyState>& states, const std::string& n) {
    auto it = states.find(n);
    if (it != states.end() && it->second.downFrame == frame_) it->second.downFrame = -1;
  };
  for (auto& k : b->keys) consume(keys_, k);
  for (auto& p : b->pads) consume(pad_, p);
}

std::vector<std::string> InputState::KeysDown() const {
  std::vector<std::string> out;
  for (auto& [name, s] : keys_)
    if (s.downFrame == frame_) out.push_back(name);
  return out;
}

bool InputState::GetKey(const std::string& key) const {
  auto it = keys_.find(key);
  return it != keys_.end() && it->second.held;
}

bool InputState::GetKeyDown(const std::string& key) const {
  if (KeyDownHere(key)) return true;
  // Read by key: the gamepad's west places a teleporter like C, start pauses like Escape.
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
  if (kind == PointerAction::Kind::Move && !list.empty() && list.back().kind == kind &&
      list.back().pointer == pointer) {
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
  padAxisY_ = 0;
  axis_ = 0;
}

}  // namespace engine
