#include "OffscreenTarget.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "SdlPainter.hpp"
#include "engine/Core/Log.hpp"

namespace engine {

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height, const SpriteStore& store, Log& log) {
  std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());
  t->width_ = width;
  t->height_ = height;
  t->log_ = &log;
  t->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!t->surface_) {
    log.Error(std::string("cannot make an offscreen picture: ") + SDL_GetError());
    return nullptr;
  }
  t->renderer_ = SDL_CreateSoftwareRenderer(t->surface_);
  if (!t->renderer_) {
    log.Error(std::string("cannot start the software renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Surface* surface = t->surface_;
  t->painter_ = std::make_unique<SdlPainter>(t->renderer_, store, [surface] { return surface; });
  return t;
}

OffscreenTarget::~OffscreenTarget() {
  painter_.reset();   // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenTarget::Render(const DrawList& list, FramePixels* out) {
  painter_->Paint(list);
  SDL_RenderFlush(renderer_);
  if (!out) return true;
  out->width = width_;
  out->height = height_;
  out->rgba.resize(static_cast<size_t>(width_) * height_);
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
    for (int x = 0; x < width_; ++x) {
      const uint32_t argb = row[x];
      out->rgba[static_cast<size_t>(y) * width_ + x] = (argb << 8) | (argb >> 24);
    }
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  return true;
}

const PaintStats& OffscreenTarget::LastStats() const { return painter_->LastStats(); }

bool OffscreenTarget::SavePng(const std::string& file) {
  SDL_RenderFlush(renderer_);
  if (IMG_SavePNG(surface_, file.c_str()) != 0) {
    log_->Error("cannot write " + file + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
