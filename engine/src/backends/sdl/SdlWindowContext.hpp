#pragma once
// Engine-private: the window's renderer, handed from the window runner to the
// render module (which is built inside the Engine, after the window opens)
// through the engine's options.
#include <memory>

struct SDL_Renderer;

namespace engine {

class Painter;
class SpriteStore;

struct NativeWindow {
  SDL_Renderer* renderer = nullptr;
};

class SdlWindowContext {
 public:
  static std::unique_ptr<Painter> MakePainter(const NativeWindow& window, const SpriteStore& store);
};

}  // namespace engine
