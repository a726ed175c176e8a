#pragma once
// Engine-private: how the window is drawn, handed from the window runner to
// the render module (which is built inside the Engine, after the window
// opens) through the engine's options: an SDL renderer on the window, or
// the window's own surface.
#include <memory>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class Log;
class Painter;
class SpriteStore;

struct NativeWindow {
  SDL_Renderer* renderer = nullptr;
  SDL_Window* surfaceWindow = nullptr;  // a window without a renderer, painted through its surface
};

class SdlWindowContext {
 public:
  static std::unique_ptr<Painter> MakePainter(const NativeWindow& window, const SpriteStore& store, Log& log);
};

}  // namespace engine
