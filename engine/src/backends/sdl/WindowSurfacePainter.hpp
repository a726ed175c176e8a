#pragma once
// Engine-private: the software path to a window that has no SDL renderer.
// Frames are painted into a picture of our own (the offscreen target, where
// the painter may write pixels itself) and copied onto the window's surface;
// the window loop then shows that surface. SDL forbids mixing a window's
// surface with a renderer on the same window, so the window gets none.
#include <memory>

#include "Render/Painter.hpp"

struct SDL_Window;

namespace engine {

class Log;
class OffscreenTarget;
class SpriteStore;

class WindowSurfacePainter : public Painter {
 public:
  WindowSurfacePainter(SDL_Window* window, const SpriteStore& store, Log& log);
  ~WindowSurfacePainter() override;
  void Paint(const DrawList& list) override;
  const PaintStats& LastStats() const override;

 private:
  SDL_Window* window_;
  const SpriteStore& store_;
  Log& log_;
  std::unique_ptr<OffscreenTarget> target_;
  PaintStats none_;
};

}  // namespace engine
