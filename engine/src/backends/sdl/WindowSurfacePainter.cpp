/*
 * Draws a frame's list into the window's own surface by one of two routes, chosen per frame from
 * the surface's pixel format. In the two formats tested here, a renderer and painter bound to that
 * surface draw on it and are kept until it changes. Otherwise both are dropped, and the list is
 * rendered offscreen and blitted over.
 */
#include "WindowSurfacePainter.hpp"

#include <SDL.h>

#include <algorithm>

#include "OffscreenTarget.hpp"
#include "Render/DrawList.hpp"
#include "SdlPainter.hpp"
#include "engine/Core/Log.hpp"

namespace engine {

WindowSurfacePainter::WindowSurfacePainter(SDL_Window* window, const SpriteStore& store, Log& log)
    : window_(window), store_(store), log_(log) {}

WindowSurfacePainter::~WindowSurfacePainter() { Forget(); }

void WindowSurfacePainter::Forget() {
  painter_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  screen_ = nullptr;
}

const PaintStats& WindowSurfacePainter::LastStats() const {
  if (painter_) return painter_->LastStats();
  return offscreen_ ? offscreen_->LastStats() : none_;
}

void WindowSurfacePainter::Paint(const DrawList& list) {
  // The window's surface is made anew after a resize: ask for it every frame.
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (!screen) return;
  const Uint32 format = screen->format->format;
  if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
    // The size is compared too, since a new surface may get the old one's address.
    if (screen != screen_ || screen->w != screenW_ || screen->h != screenH_) {
      Forget();
      renderer_ = SDL_CreateSoftwareRenderer(screen);
      if (!renderer_) {
        log_.Error(std::string("cannot draw in the window: ") + SDL_GetError());
        return;
      }
      painter_ = std::make_unique<SdlPainter>(renderer_, store_, [screen] { return screen; });
      screen_ = screen;
      screenW_ = screen->w;
      screenH_ = screen->h;
    }
    painter_->Paint(list);
    // SDL may queue draw commands, so they are flushed before the caller shows the surface.
    SDL_RenderFlush(renderer_);
    return;
  }
  Forget();
  const int w = std::max(1, static_cast<int>(list.window.x)), h = std::max(1, static_cast<int>(list.window.y));
  if (!offscreen_ || !offscreen_->Matches(w, h)) {
    // The old target goes first, so two never exist at once.
    offscreen_.reset();
    offscreen_ = OffscreenTarget::Create(w, h, store_, log_);
    if (!offscreen_) return;
    SDL_SetSurfaceBlendMode(offscreen_->Surface(), SDL_BLENDMODE_NONE);  // a plain copy onto the window
  }
  offscreen_->Render(list, nullptr);
  SDL_BlitSurface(offscreen_->Surface(), nullptr, screen, nullptr);
}

}  // namespace engine
