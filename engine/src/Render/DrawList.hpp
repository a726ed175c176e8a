#pragma once
// Engine-private: one frame's drawing, in window pixels, in painting order.
// The scene and the interfaces fill it; a painter (SDL) turns it into pixels.
#include <string>
#include <vector>

#include "engine/Core/Math.hpp"
#include "engine/Render/RenderModule.hpp"
#include "engine/UI/TextLabel.hpp"

namespace engine {

struct DrawText {
  std::string text;
  float pixelSize = 32;
  Color color;
  TextAlign align = TextAlign::Center;
  float x = 0, y = 0, w = 0, h = 0;   // the box, window pixels
};

struct DrawItem {
  int page = 0;        // atlas page; -1 for a text
  int text = -1;       // index into DrawList::texts
  Vec2 p[4];           // corners in window pixels
  Vec2 uv[4];          // matching atlas pixels
  Color color;
};

class DrawList {
 public:
  Vec2 window{1280, 720};
  RenderModule::Viewport viewport;
  Color background{0, 0, 0, 1};
  std::vector<DrawItem> items;
  std::vector<DrawText> texts;

  void Clear() {
    items.clear();
    texts.clear();
  }
  // An axis-aligned picture region (atlas pixels) on a window rectangle.
  void AddRect(int page, float x, float y, float w, float h, float u0, float v0, float u1, float v1, Color c) {
    DrawItem& d = items.emplace_back();
    d.page = page;
    d.p[0] = {x, y}, d.p[1] = {x + w, y}, d.p[2] = {x + w, y + h}, d.p[3] = {x, y + h};
    d.uv[0] = {u0, v0}, d.uv[1] = {u1, v0}, d.uv[2] = {u1, v1}, d.uv[3] = {u0, v1};
    d.color = c;
  }
  void AddText(DrawText t) {
    DrawItem& d = items.emplace_back();
    d.page = -1;
    d.text = static_cast<int>(texts.size());
    d.color = t.color;
    texts.push_back(std::move(t));
  }
};

}  // namespace engine
