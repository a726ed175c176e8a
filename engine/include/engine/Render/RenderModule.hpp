#pragma once
#include <cstdint>
#include <vector>

#include "engine/Core/Module.hpp"

namespace engine {

class SpriteLibrary;

// The pixels of one rendered frame, row 0 on top, 0xRRGGBBAA.
struct FramePixels {
  int width = 0, height = 0;
  std::vector<uint32_t> rgba;
  uint32_t At(int x, int y) const { return rgba[static_cast<size_t>(y) * width + x]; }
};

// Draws the active camera's view of the scene, then the interfaces, into the
// window (filling it from 4:3 to 21:9, with bars beyond; or, with fill off,
// the designer's 16:9 frame with bars), or offscreen for a screenshot.
class RenderModule : public Module {
 public:
  // Farther than this in one physics step is a jump (a teleporter): drawn
  // where it lands, never slid there.
  static constexpr float JUMP_DISTANCE = 1.5f;
  using Module::Module;
  struct Viewport {  // the area of the window drawn in (4:3 to 21:9)
    int x = 0, y = 0, w = 1280, h = 720;
    bool operator==(const Viewport&) const = default;
  };
  virtual Viewport GetViewport() const = 0;
  // On (the default): the view fills any window from 4:3 to 21:9. Off: it is
  // the 16:9 frame, centred, whatever the window. The interfaces, their hit
  // tests and the camera's view follow from the next question on.
  virtual void SetFillWindow(bool fill) = 0;
  virtual bool FillsWindow() const = 0;
  virtual Vec2 WindowSize() const = 0;
  virtual SpriteLibrary& Sprites() = 0;
  // Renders the current frame with the software renderer at the window size,
  // without a window; fills `out` when given. False when SDL cannot render.
  virtual bool RenderOffscreen(FramePixels* out = nullptr) = 0;
  // Where `object` is drawn this frame: physics moves things in steps, and
  // drawing places them between their last two steps so that motion is
  // smooth at any frame rate. Equal to its position when it was not moved by
  // a step. Asking starts the object being followed (the first answer is
  // its position).
  virtual Vec3 DrawnPosition(SceneObject& object) = 0;
};

}  // namespace engine
