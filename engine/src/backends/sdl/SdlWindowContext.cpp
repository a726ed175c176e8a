#include "SdlWindowContext.hpp"

#include "SdlPainter.hpp"

namespace engine {

namespace {
SDL_Renderer* g_renderer = nullptr;
}

SDL_Renderer* SdlWindowContext::Renderer() { return g_renderer; }
void SdlWindowContext::SetRenderer(SDL_Renderer* renderer) { g_renderer = renderer; }

std::unique_ptr<Painter> SdlWindowContext::MakePainter(const SpriteStore& store) {
  if (!g_renderer) return nullptr;
  // A software renderer on a window draws into the window's surface.
  SDL_Renderer* renderer = g_renderer;
  return std::make_unique<SdlPainter>(g_renderer, store, [renderer]() -> SDL_Surface* {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    return window ? SDL_GetWindowSurface(window) : nullptr;
  });
}

}  // namespace engine
