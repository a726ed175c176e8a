#pragma once
// Engine-private: a picture (ARGB8888) kept with the runs of each row that
// are not see-through, so painting it onto a canvas skips the empty pixels,
// copies the opaque runs as they are and blends only the rest. Pixel art is
// almost all opaque or empty, so most of a picture goes out as plain copies.
//
// The arithmetic is bit for bit that of SDL's own blitters for the same
// blend and modulation (a test holds the two side by side), so a frame looks
// the same whether a picture went through here or through the software
// renderer, which still draws text, turned pictures and fills.
#include <cstdint>
#include <vector>

namespace engine {

class SpanImage {
 public:
  struct Tint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool White() const { return r == 255 && g == 255 && b == 255; }
  };
  // 32-bit pixels, alpha in the top byte (or unused); rows `pitch` pixels apart.
  struct Canvas {
    uint32_t* pixels = nullptr;
    int pitch = 0;
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;  // the part that may be written
  };
  struct Area {
    int x0, y0, x1, y1;  // picture pixels
  };

  SpanImage(std::vector<uint32_t> argb, int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint32_t>& Pixels() const { return pixels_; }

  // Paints `from` of the picture with the picture's corner at (x, y) of the
  // canvas. Blending: see-through pixels mix with what is there; without it
  // every pixel of the area replaces the canvas's. Returns pixels written.
  long Paint(const Canvas& canvas, int x, int y, Area from, Tint tint, bool blend) const;

 private:
  struct Run {
    int x0, x1;
    bool opaque;
  };
  void PaintRow(uint32_t* out, const uint32_t* in, int x0, int x1, int row, Tint tint, bool blend) const;
  std::vector<uint32_t> pixels_;
  int width_, height_;
  std::vector<Run> runs_;
  std::vector<int> rowStart_;  // runs of row j: [rowStart_[j], rowStart_[j + 1])
  bool uniform_ = false;       // one colour throughout (a fade's cover)
};

}  // namespace engine
