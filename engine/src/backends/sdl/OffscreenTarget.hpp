#pragma once
// Engine-private: SDL's software renderer drawing into a plain surface, for
// screenshots and pixel tests; needs no window and no video driver.
#include <memory>
#include <string>

#include "engine/Render/RenderModule.hpp"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class DrawList;
class Log;
class SdlPainter;
struct PaintStats;
class SpriteStore;

class OffscreenTarget {
 public:
  static std::unique_ptr<OffscreenTarget> Create(int width, int height, const SpriteStore& store, Log& log);
  ~OffscreenTarget();
  bool Matches(int width, int height) const { return width == width_ && height == height_; }
  bool Render(const DrawList& list, FramePixels* out);
  bool SavePng(const std::string& file);
  const PaintStats& LastStats() const;
  SDL_Surface* Surface() const { return surface_; }

 private:
  OffscreenTarget() = default;
  int width_ = 0, height_ = 0;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  Log* log_ = nullptr;
};

}  // namespace engine
