#pragma once
#include "engine/Core/ComponentDescription.hpp"

namespace engine {

// An interface rectangle inside its parent's rectangle (the canvas at the
// top): anchors are fractions of the parent, offsets are reference pixels
// from the anchored edges, y up. The object's local position moves the
// rectangle on top of that (bobbing, sliding).
//   a full-width bar 80 high at the bottom: anchorMin (0,0) anchorMax (1,0),
//   offsetMin (0,0) offsetMax (0,80).
// With safeArea set, a rectangle whose parent is the canvas is laid out in
// the screen's safe area instead (clear of a notch and rounded corners: for
// what a thumb or an eye must reach, such as corner buttons); the world and
// whatever leaves it unset still fill the whole screen.
class RectTransform : public Component {
  WARPLING_COMPONENT(RectTransform)
 public:
  struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // reference pixels, origin bottom-left of the canvas
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  };
  Vec2 GetAnchorMin() const { return anchorMin; }
  Vec2 GetAnchorMax() const { return anchorMax; }
  Vec2 GetOffsetMin() const { return offsetMin; }  // lower-left edge offsets
  Vec2 GetOffsetMax() const { return offsetMax; }  // upper-right edge offsets
  void SetOffsetMin(Vec2 v) { offsetMin = v; }
  void SetOffsetMax(Vec2 v) { offsetMax = v; }
  bool InSafeArea() const { return safeArea; }
  void SetInSafeArea(bool inside) { safeArea = inside; }
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // The rectangle in canvas reference pixels, through every parent rectangle.
  Rect GetRect() const;
  float Width() const { return GetRect().w; }
  float Height() const { return GetRect().h; }

 private:
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 offsetMin{-50, -50}, offsetMax{50, 50};
  bool safeArea = false;
};

}  // namespace engine
