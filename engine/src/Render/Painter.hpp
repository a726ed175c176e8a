#pragma once
// Engine-private: turns a DrawList into pixels on some render target.
namespace engine {

class DrawList;

// What one Paint asked of SDL: calls and the window pixels each kind touched.
struct PaintStats {
  int calls = 0;        // copies, geometry batches, fills and clears
  long cleared = 0;     // filled with the background
  long copied = 0;      // copied without blending
  long blended = 0;     // copied with blending
  long rasterised = 0;  // through SDL_RenderGeometry (triangle area)
};

class Painter {
 public:
  virtual ~Painter() = default;
  virtual void Paint(const DrawList& list) = 0;
  virtual const PaintStats& LastStats() const = 0;
};

}  // namespace engine
