#include "SdlWindowContext.hpp"

#include "SdlPainter.hpp"

namespace engine {

std::unique_ptr<Painter> SdlWindowContext::MakePainter(const NativeWindow& window, const SpriteStore& store) {
  SDL_Renderer* renderer = window.renderer;
  if (!renderer) return nullptr;
  // A software renderer on a window draws into the window's surface.
  return std::make_unique<SdlPainter>(renderer, store, [renderer]() -> SDL_Surface* {
    SDL_Window* sdlWindow = SDL_RenderGetWindow(renderer);
    return sdlWindow ? SDL_GetWindowSurface(sdlWindow) : nullptr;
  });
}

}  // namespace engine
