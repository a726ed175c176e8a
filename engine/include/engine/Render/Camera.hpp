#pragma once
#include "engine/Core/ComponentDescription.hpp"

namespace engine {

class Engine;

// An orthographic camera in world units. The main camera is the first
// active one on an object tagged "MainCamera".
class Camera : public Component {
  WARPLING_COMPONENT(Camera)
 public:
  static Camera* Main(Engine& engine);
  float GetOrthographicSize() const { return orthographicSize; }  // half the view's height
  void SetOrthographicSize(float s) { orthographicSize = s; }
  Color GetBackgroundColor() const { return backgroundColor; }
  void SetBackgroundColor(Color c) { backgroundColor = c; }
  // World point to window pixels and back, for the current window.
  Vec2 WorldToScreen(Vec3 world) const;
  Vec3 ScreenToWorld(Vec2 screen) const;
  // Half the width and height of the world the camera shows in the current
  // window: the 16:9 frame of the orthographic size, grown to the window's shape.
  Vec2 ViewHalfExtents() const;

 private:
  float orthographicSize = 5.625f;  // 11.25 units tall: 20 by 11.25 at 16:9
  Color backgroundColor{0.09f, 0.08f, 0.16f, 1};
};

}  // namespace engine
