#pragma once
#include "engine/Core/Module.hpp"

namespace engine {

// Draws the active camera's view of the scene, then the interfaces, into the
// window (letterboxed to 16:9), or offscreen for a screenshot.
class RenderModule : public Module {
 public:
  using Module::Module;
  struct Viewport { int x = 0, y = 0, w = 1280, h = 720; };   // the 16:9 area inside the window
  virtual Viewport GetViewport() const = 0;
  virtual Vec2 WindowSize() const = 0;
};

}  // namespace engine
