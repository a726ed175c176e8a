#pragma once
// Engine-private: turns SDL events into InputState changes (keyboard, touch
// fingers, mouse, gamepads plugged in or out at any time).
#include <SDL.h>

#include <map>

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

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    float stickX = 0;
    bool left = false, right = false, south = false, west = false, start = false;
  };
  int FingerSlot(SDL_FingerID finger, bool create);
  void PushPads(InputState& input) const;

  std::map<SDL_JoystickID, Pad> pads_;
  std::map<SDL_FingerID, int> fingers_;   // SDL's ids (any 64-bit value) to small stable ones
  bool ownsSubsystem_ = false;
};

}  // namespace engine
