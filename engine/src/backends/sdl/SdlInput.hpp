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
  // Returns true when the event was input (and has been applied).
  bool Handle(const SDL_Event& event, InputState& input);
  // Focus lost: nothing stays held.
  void ReleaseAll(InputState& input) { input.ReleaseAll(); }

 private:
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace engine
