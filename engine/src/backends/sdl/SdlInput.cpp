#include "SdlInput.hpp"

namespace engine {

SdlInput::SdlInput() { SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); }

SdlInput::~SdlInput() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInput::Handle(const SDL_Event& ev, InputState& input) {
  switch (ev.type) {
    case SDL_KEYDOWN:
      if (!ev.key.repeat) input.SetKey(SDL_GetKeyName(ev.key.keysym.sym), true);
      return true;
    case SDL_KEYUP:
      input.SetKey(SDL_GetKeyName(ev.key.keysym.sym), false);
      return true;
    default:
      return false;
  }
}

}  // namespace engine
