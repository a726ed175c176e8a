#pragma once
#include <string>

namespace engine {
class Engine;
}

// The level buttons' own pointer tests: every current touch, then the held
// mouse, against the interface's hit test. Matching is by object name, so a
// button is hit through any element drawn over it that shares its name.
class TouchHitTest {
 public:
  static bool IsObjectTouched(engine::Engine& engine, const std::string& objectName);
  static bool IsScreenTouched(engine::Engine& engine);
};
