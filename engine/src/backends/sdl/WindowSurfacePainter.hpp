#pragma once
// Engine-private: the software path to a window that has no SDL renderer.
// SDL forbids mixing a window's surface with a renderer on that window, so
// the window gets none: frames are painted into the window's own surface
// through a software renderer made on that surface (where the painter may
// write pixels itself), and the window loop shows it. A surface in a format
// the painter does not write is painted offscreen and copied over.
#include <memory>

#include "Render/Painter.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class Log;
class OffscreenTarget;
class SdlPainter;
class SpriteStore;

class WindowSurfacePainter : public Painter {
 public:
  WindowSurfacePainter(SDL_Window* window, const SpriteStore& store, Log& log);
  ~WindowSurfacePainter() override;
  void Paint(const DrawList& list) override;
  const PaintStats& LastStats() const override;

 private:
  void Forget();
  SDL_Window* window_;
  const SpriteStore& store_;
  Log& log_;
  // Made again whenever the window's surface is (after a resize).
  SDL_Surface* screen_ = nullptr;
  int screenW_ = 0, screenH_ = 0;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  std::unique_ptr<OffscreenTarget> offscreen_;
  PaintStats none_;
};

}  // namespace engine
