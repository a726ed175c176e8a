#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Core/Math.hpp"

namespace engine {

struct Touch {
  int fingerId = 0;
  Vec2 position;  // window pixels, origin top-left
  enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
  long phaseFrame = 0;  // the input frame the phase belongs to
};

// One down, move or up of a finger or the mouse (the mouse only while its
// button is held), kept in the order it happened: a tap that goes down and
// up between two frames still enters and leaves what it touched.
struct PointerAction {
  enum class Kind { Down, Move, Up } kind = Kind::Down;
  int pointer = 0;  // finger id, or MOUSE
  Vec2 position;    // window pixels, origin top-left
  static constexpr int MOUSE = -1;
  bool operator==(const PointerAction&) const = default;
};

// The kind of device the player used last: on-screen controls show for
// touch and hide while a keyboard or gamepad is in use.
enum class InputDevice { None, Touch, Mouse, Keyboard, Gamepad };

// What the player is doing this frame. Fed by the SDL events or by the
// headless runner's input script, the same way.
class InputState {
 public:
  // The gamepad's buttons by their standard place.
  static constexpr const char* GAMEPAD_BUTTONS[] = {"South",    "East",      "West",         "North",
                                                    "Start",    "Back",      "DpadUp",       "DpadDown",
                                                    "DpadLeft", "DpadRight", "LeftShoulder", "RightShoulder"};
  // The actions whose keys the player may change, and their defaults.
  static constexpr const char* BINDABLE_ACTIONS[] = {"Left", "Right", "Jump", "Teleporter", "Restart", "Pause"};
  static std::vector<std::string> DefaultKeys(const std::string& action);

  InputState();
  // The axis "Horizontal" in [-1, 1] (keys of "Left" and "Right", the pad),
  // and the buttons: "Jump" (its keys, south), "Teleporter" (its keys, west),
  // "Restart" (its keys, north), "Pause" (its keys, start), and for menus
  // "Submit" (Return, keypad Enter, Space, south) and "Cancel" (Escape, east).
  float GetAxis(const std::string& name) const;
  bool GetButton(const std::string& name) const;
  bool GetButtonDown(const std::string& name) const;
  bool GetButtonUp(const std::string& name) const;
  // A press handled by the interface: the button's keys and pad buttons no
  // longer read as gone down this frame, so nothing else acts on it too.
  void ConsumeButtonDown(const std::string& name);
  // Keys by SDL name: "C", "Escape", "Left", ...
  bool GetKey(const std::string& key) const;
  bool GetKeyDown(const std::string& key) const;
  bool GetKeyUp(const std::string& key) const;
  // The names of the keys that went down this frame, in no set order.
  std::vector<std::string> KeysDown() const;
  bool GetGamepadButton(const std::string& place) const { return PadHeld(place); }
  bool GetGamepadButtonDown(const std::string& place) const { return PadDown(place); }
  // The left stick, up and right positive, raw (no dead zone).
  Vec2 GamepadStick() const { return {padAxis_, padAxisY_}; }

  // The keys of a bindable action; an empty list brings its defaults back.
  void SetKeys(const std::string& action, std::vector<std::string> keys);
  const std::vector<std::string>& KeysOf(const std::string& action) const;

  const std::vector<Touch>& Touches() const { return touches_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  bool GetMouseButton(int button = 0) const { return button == 0 && mouseHeld_; }
  bool GetMouseButtonDown(int button = 0) const { return button == 0 && mouseDownFrame_ == frame_; }
  bool GetMouseButtonUp(int button = 0) const { return button == 0 && mouseUpFrame_ == frame_; }
  Vec2 MousePosition() const { return mouse_; }
  // This frame's pointer actions, in the order they happened.
  const std::vector<PointerAction>& PointerActions() const { return actions_; }
  Vec2 WindowSize() const { return window_; }
  // How far in from each edge of the window a notch, rounded corners or a
  // system bar may hide things, in window pixels (all zero on a desktop).
  struct SafeInsets {
    float top = 0, right = 0, bottom = 0, left = 0;
  };
  SafeInsets SafeArea() const { return safe_; }
  // The device of the last press, touch or push of a stick; None until then.
  // Releases and mouse motion never change it.
  InputDevice LastDevice() const { return lastDevice_; }
  // On-screen controls are wanted until a keyboard or gamepad is used, and
  // again from the next touch (or mouse press: the mouse stands in for a
  // finger over the interface, so a mouse-only player keeps the controls).
  bool UsingPointer() const {
    return lastDevice_ == InputDevice::None || lastDevice_ == InputDevice::Touch || lastDevice_ == InputDevice::Mouse;
  }

  // ---- fed by the input backends ----
  // A change fed between BeginFrame and UpdateAxes (the input script) counts
  // for this frame; one fed after UpdateAxes (events polled between frames)
  // counts for the next, so no press is lost to the frame boundary.
  void BeginFrame(float unscaledDt);
  void UpdateAxes(float unscaledDt);
  void SetKey(const std::string& key, bool down);
  void SetGamepadAxis(float x);
  void SetGamepadAxisY(float y) { padAxisY_ = y; }
  void SetGamepadButton(const std::string& button, bool down);  // a place of GAMEPAD_BUTTONS
  void TouchDown(int finger, Vec2 position);
  void TouchMove(int finger, Vec2 position);
  void TouchUp(int finger, Vec2 position);
  void MouseDown(Vec2 position);
  void MouseUp(Vec2 position);
  void MouseMove(Vec2 position);
  void SetWindowSize(Vec2 size) { window_ = size; }
  void SetSafeArea(SafeInsets insets) { safe_ = insets; }
  void ReleaseAll();

 private:
  struct KeyState {
    bool held = false;
    long downFrame = -1, upFrame = -1;
  };
  long EdgeFrame() const { return open_ ? frame_ : frame_ + 1; }
  bool PadDown(const std::string& button) const;
  bool PadUp(const std::string& button) const;
  bool PadHeld(const std::string& button) const;
  bool KeyDownHere(const std::string& key) const;  // the key itself, no gamepad alias
  struct ButtonDef {
    std::vector<std::string> keys, pads;
  };
  const ButtonDef* FindButton(const std::string& name) const;
  std::map<std::string, ButtonDef> buttons_;
  void SetState(KeyState& s, bool down);
  void Record(PointerAction::Kind kind, int pointer, Vec2 position);
  std::map<std::string, KeyState> keys_;
  std::map<std::string, KeyState> pad_;
  std::vector<Touch> touches_;
  std::vector<PointerAction> actions_, nextActions_;  // this frame's; fed after its input phase
  float axis_ = 0, padAxis_ = 0, padAxisY_ = 0;
  long frame_ = 0;
  bool open_ = false;
  bool mouseHeld_ = false;
  long mouseDownFrame_ = -1, mouseUpFrame_ = -1;
  Vec2 mouse_, window_{1280, 720};
  SafeInsets safe_;
  InputDevice lastDevice_ = InputDevice::None;
};

}  // namespace engine
