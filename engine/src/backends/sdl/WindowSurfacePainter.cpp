#include "WindowSurfacePainter.hpp"

#include <SDL.h>

#include <algorithm>

#include "OffscreenTarget.hpp"
#include "Render/DrawList.hpp"
#include "engine/Core/Log.hpp"

namespace engine {

WindowSurfacePainter::WindowSurfacePainter(SDL_Window* window, const SpriteStore& store, Log& log)
    : window_(window), store_(store), log_(log) {}

WindowSurfacePainter::~WindowSurfacePainter() = default;

const PaintStats& WindowSurfacePainter::LastStats() const { return target_ ? target_->LastStats() : none_; }

void WindowSurfacePainter::Paint(const DrawList& list) {
  // The window's surface is made anew after a resize: ask for it every frame.
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (!screen) return;
  const int w = std::max(1, static_cast<int>(list.window.x)), h = std::max(1, static_cast<int>(list.window.y));
  if (!target_ || !target_->Matches(w, h)) {
    target_.reset();
    target_ = OffscreenTarget::Create(w, h, store_, log_);
    if (!target_) return;
    SDL_SetSurfaceBlendMode(target_->Surface(), SDL_BLENDMODE_NONE);   // a plain copy onto the window
  }
  target_->Render(list, nullptr);
  SDL_BlitSurface(target_->Surface(), nullptr, screen, nullptr);
}

}  // namespace engine
