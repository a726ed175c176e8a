#pragma once
// Engine-private: the window's renderer, handed from the window runner to the
// render module (which is built inside the Engine, after the window opens).
#include <memory>

struct SDL_Renderer;

namespace engine {

class Painter;
class SpriteStore;

class SdlWindowContext {
 public:
  static SDL_Renderer* Renderer();
  static void SetRenderer(SDL_Renderer* renderer);
  static std::unique_ptr<Painter> MakePainter(const SpriteStore& store);
};

}  // namespace engine
