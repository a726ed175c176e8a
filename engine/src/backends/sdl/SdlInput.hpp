#pragma once
// Engine-private: turns SDL events into InputState changes (keyboard, touch
// fingers, mouse, gamepads plugged in or out at any time).
#include <SDL.h>

#include <map>
#include <string>

#include "engine/Core/InputState.hpp"

namespace engine {

class SdlInput {
 public:
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;
  // Returns true when the event was input (and has been applied). SDL's
  // synthesized copies (mouse from touch, touch from mouse) are swallowed,
  // so each pointer is handled once.
  bool Handle(const SDL_Event& event, InputState& input);
  // Focus lost: nothing stays held.
  void ReleaseAll(InputState& input);
  int PadCount() const { return static_cast<int>(pads_.size()); }
  // Drawing pixels per window point (2 on a high-DPI screen): SDL reports the
  // mouse in points, and the game works in drawing pixels like the touches.
  void SetPointerScale(Vec2 scale) { pointerScale_ = scale; }

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    float stickX = 0, stickY = 0;
    std::map<std::string, bool> buttons;  // by standard place: "South", "DpadLeft", ...
  };
  int FingerSlot(SDL_FingerID finger, bool create);
  void PushPads(InputState& input) const;

  std::map<SDL_JoystickID, Pad> pads_;
  std::map<SDL_FingerID, int> fingers_;  // SDL's ids (any 64-bit value) to small stable ones
  Vec2 pointerScale_{1, 1};
  bool ownsSubsystem_ = false;
};

}  // namespace engine
