#pragma once
// Engine-private: the 16:9 view centred in a window of any shape.
#include <algorithm>
#include <cmath>

#include "engine/Render/RenderModule.hpp"

namespace engine {

class Letterbox {
 public:
  static constexpr float ASPECT = 16.0f / 9.0f;
  static RenderModule::Viewport Fit(Vec2 window) {
    const float ww = std::max(1.0f, window.x), wh = std::max(1.0f, window.y);
    RenderModule::Viewport v;
    if (ww / wh > ASPECT) {   // too wide: bars left and right
      v.h = static_cast<int>(std::lround(wh));
      v.w = static_cast<int>(std::lround(wh * ASPECT));
    } else {                  // too tall: bars above and below
      v.w = static_cast<int>(std::lround(ww));
      v.h = static_cast<int>(std::lround(ww / ASPECT));
    }
    v.x = static_cast<int>(std::lround((ww - v.w) / 2));
    v.y = static_cast<int>(std::lround((wh - v.h) / 2));
    return v;
  }
};

}  // namespace engine
