#include "SdlInput.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float STICK_RANGE = 32767.0f;

// SDL's standard buttons by the place names the game uses.
const char* PlaceOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "South";
    case SDL_CONTROLLER_BUTTON_B:
      return "East";
    case SDL_CONTROLLER_BUTTON_X:
      return "West";
    case SDL_CONTROLLER_BUTTON_Y:
      return "North";
    case SDL_CONTROLLER_BUTTON_START:
      return "Start";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "Back";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "DpadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "DpadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "DpadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "DpadRight";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "LeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "RightShoulder";
    default:
      return nullptr;
  }
}
}  // namespace

SdlInput::SdlInput() { ownsSubsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

SdlInput::~SdlInput() {
  for (auto& [id, pad] : pads_)
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::ReleaseAll(InputState& input) {
  for (auto& [id, pad] : pads_) {
    SDL_GameController* c = pad.controller;
    pad = Pad{};
    pad.controller = c;
  }
  input.ReleaseAll();
}

int SdlInput::FingerSlot(SDL_FingerID finger, bool create) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The lowest free slot: the first finger is 0, as on the phones.
  int slot = 0;
  for (bool taken = true; taken;) {
    taken = false;
    for (auto& [f, s] : fingers_)
      if (s == slot) {
        taken = true;
        ++slot;
        break;
      }
  }
  fingers_[finger] = slot;
  return slot;
}

void SdlInput::PushPads(InputState& input) const {
  // Several pads: the one pushed furthest steers; any pad's button counts.
  float axis = 0, axisY = 0;
  std::map<std::string, bool> held;
  for (const char* place : InputState::GAMEPAD_BUTTONS) held[place] = false;
  for (auto& entry : pads_) {
    const Pad& p = entry.second;  // a name of its own: clang 14 cannot capture a structured binding
    // The d-pad's part of the axis is the input state's: the script feeds only buttons.
    if (std::fabs(p.stickX) > std::fabs(axis)) axis = p.stickX;
    if (std::fabs(p.stickY) > std::fabs(axisY)) axisY = p.stickY;
    for (auto& [place, down] : p.buttons) held[place] = held[place] || down;
  }
  input.SetGamepadAxis(axis);
  input.SetGamepadAxisY(axisY);
  for (auto& [place, down] : held) input.SetGamepadButton(place, down);
}

bool SdlInput::Handle(const SDL_Event& ev, InputState& input) {
  const Vec2 window = input.WindowSize();
  switch (ev.type) {
    case SDL_KEYDOWN:
      if (!ev.key.repeat) input.SetKey(SDL_GetKeyName(ev.key.keysym.sym), true);
      return true;
    case SDL_KEYUP:
      input.SetKey(SDL_GetKeyName(ev.key.keysym.sym), false);
      return true;

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // a copy of the mouse
      // SDL gives fractions of the window; the game works in window pixels.
      const Vec2 at{std::clamp(ev.tfinger.x, 0.0f, 1.0f) * window.x, std::clamp(ev.tfinger.y, 0.0f, 1.0f) * window.y};
      const int slot = FingerSlot(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
      if (slot < 0) return true;  // motion or up of a finger we never saw go down
      if (ev.type == SDL_FINGERDOWN) input.TouchDown(slot, at);
      else if (ev.type == SDL_FINGERMOTION) input.TouchMove(slot, at);
      else {
        input.TouchUp(slot, at);
        fingers_.erase(ev.tfinger.fingerId);
      }
      return true;
    }

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) return true;  // a copy of a finger
      if (ev.button.button != SDL_BUTTON_LEFT) return true;
      const Vec2 at{ev.button.x * pointerScale_.x, ev.button.y * pointerScale_.y};
      if (ev.type == SDL_MOUSEBUTTONDOWN) input.MouseDown(at);
      else input.MouseUp(at);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return true;
      input.MouseMove({ev.motion.x * pointerScale_.x, ev.motion.y * pointerScale_.y});
      return true;

    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is a device index here; SDL also reports pads present at start.
      SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which);
      if (!c) return true;
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      if (pads_.count(id)) SDL_GameControllerClose(c);  // already open: drop the extra reference
      else pads_[id].controller = c;
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      // `which` is an instance id here. What the pad held is let go.
      auto it = pads_.find(ev.cdevice.which);
      if (it != pads_.end()) {
        if (it->second.controller) SDL_GameControllerClose(it->second.controller);
        pads_.erase(it);
        PushPads(input);
      }
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const float v = std::clamp(ev.caxis.value / STICK_RANGE, -1.0f, 1.0f);
      // SDL's y grows downwards; the game's stick is up-positive like its world.
      if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pads_[ev.caxis.which].stickX = v;
      else if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pads_[ev.caxis.which].stickY = -v;
      else return true;
      PushPads(input);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = ev.type == SDL_CONTROLLERBUTTONDOWN;
      const char* place = PlaceOf(ev.cbutton.button);
      if (!place) return true;
      pads_[ev.cbutton.which].buttons[place] = down;
      PushPads(input);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
