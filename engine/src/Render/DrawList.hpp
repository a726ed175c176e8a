#pragma once
// Engine-private: one frame's drawing, in window pixels, in painting order.
// The scene and the interfaces fill it; a painter (SDL) turns it into pixels.
#include <algorithm>
#include <vector>

#include "engine/Core/Math.hpp"
#include "engine/Render/RenderModule.hpp"

namespace engine {

// A picture whose corners keep their size while its edges and middle
// stretch to fill the box.
struct DrawNineSlice {
  float x = 0, y = 0, w = 0, h = 0;              // the box, window pixels
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;          // the picture, atlas pixels
  int left = 0, top = 0, right = 0, bottom = 0;  // borders, picture pixels
  float k = 1;                                   // window pixels per picture pixel at the corners
  bool operator==(const DrawNineSlice&) const = default;

  // The nine pieces as (window rect, atlas rect); empty pieces are skipped.
  template <class F> void ForEachPiece(F&& piece) const {
    const float fit = std::min({1.0f, w / std::max(1.0f, (left + right) * k), h / std::max(1.0f, (top + bottom) * k)});
    const float xs[4] = {x, x + left * k * fit, x + w - right * k * fit, x + w};
    const float ys[4] = {y, y + top * k * fit, y + h - bottom * k * fit, y + h};
    const float us[4] = {u0, u0 + left, u1 - right, u1};
    const float vs[4] = {v0, v0 + top, v1 - bottom, v1};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        if (xs[c + 1] > xs[c] && ys[r + 1] > ys[r] && us[c + 1] > us[c] && vs[r + 1] > vs[r])
          piece(xs[c], ys[r], xs[c + 1] - xs[c], ys[r + 1] - ys[r], us[c], vs[r], us[c + 1], vs[r + 1]);
  }
};

struct DrawItem {
  int page = 0;    // atlas page
  int slice = -1;  // index into DrawList::slices (page is the picture's)
  Vec2 p[4];       // corners in window pixels
  Vec2 uv[4];      // matching atlas pixels
  Color color;
  bool operator==(const DrawItem&) const = default;
};

class DrawList {
 public:
  Vec2 window{1280, 720};
  RenderModule::Viewport viewport;
  Color background{0, 0, 0, 1};
  std::vector<DrawItem> items;
  std::vector<DrawNineSlice> slices;
  bool operator==(const DrawList&) const = default;

  void Clear() {
    items.clear();
    slices.clear();
  }
  // An axis-aligned picture region (atlas pixels) on a window rectangle.
  void AddRect(int page, float x, float y, float w, float h, float u0, float v0, float u1, float v1, Color c) {
    DrawItem& d = items.emplace_back();
    d.page = page;
    d.p[0] = {x, y}, d.p[1] = {x + w, y}, d.p[2] = {x + w, y + h}, d.p[3] = {x, y + h};
    d.uv[0] = {u0, v0}, d.uv[1] = {u1, v0}, d.uv[2] = {u1, v1}, d.uv[3] = {u0, v1};
    d.color = c;
  }
  void AddNineSlice(int page, const DrawNineSlice& n, Color c) {
    DrawItem& d = items.emplace_back();
    d.page = page;
    d.slice = static_cast<int>(slices.size());
    d.color = c;
    slices.push_back(n);
  }
};

}  // namespace engine
