#pragma once
// Engine-private: how the view fills a window of any shape. Between 4:3 and
// 21:9 the view is the whole window (a phone fills its screen); beyond those
// the nearest of the two is centred with bars. The designer's 16:9 frame
// (the reference resolution, the camera's height) always fits inside the view
// and the view grows in the other direction, so a wider screen shows more of
// the level sideways and a squarer one more of it vertically. A player who
// wants the designer's frame and nothing more gets it with bars (fill off).
#include <algorithm>
#include <cmath>

#include "engine/Render/RenderModule.hpp"

namespace engine {

class Letterbox {
 public:
  static constexpr float ASPECT = 16.0f / 9.0f;  // the designer's frame
  static constexpr float MIN_ASPECT = 4.0f / 3.0f, MAX_ASPECT = 21.0f / 9.0f;

  static RenderModule::Viewport Fit(Vec2 window, bool fill = true) {
    const float ww = std::max(1.0f, window.x), wh = std::max(1.0f, window.y);
    const float aspect = fill ? std::clamp(ww / wh, MIN_ASPECT, MAX_ASPECT) : ASPECT;
    RenderModule::Viewport v;
    if (ww / wh > aspect) {  // wider than the view: bars left and right
      v.h = static_cast<int>(std::lround(wh));
      v.w = static_cast<int>(std::lround(wh * aspect));
    } else {  // squarer than the view (or filling): bars above and below, if any
      v.w = static_cast<int>(std::lround(ww));
      v.h = static_cast<int>(std::lround(ww / aspect));
    }
    v.x = static_cast<int>(std::lround((ww - v.w) / 2));
    v.y = static_cast<int>(std::lround((wh - v.h) / 2));
    return v;
  }

  // Window pixels per reference pixel: the reference frame fits the view.
  static float Scale(const RenderModule::Viewport& v, Vec2 reference) {
    return std::min(v.w / std::max(1.0f, reference.x), v.h / std::max(1.0f, reference.y));
  }
  // The view in reference pixels: the reference frame grown to the view's shape.
  static Vec2 CanvasSize(const RenderModule::Viewport& v, Vec2 reference) {
    const float s = Scale(v, reference);
    return {v.w / s, v.h / s};
  }
  // Window pixels per world unit for a camera whose 16:9 frame is
  // 2 * orthographicSize tall.
  static float PixelsPerUnit(const RenderModule::Viewport& v, float orthographicSize) {
    const float h = 2 * std::max(0.001f, orthographicSize);
    return std::min(v.w / (h * ASPECT), v.h / h);
  }
};

}  // namespace engine
