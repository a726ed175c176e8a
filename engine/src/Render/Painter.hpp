#pragma once
// Engine-private: turns a DrawList into pixels on some render target.
namespace engine {

class DrawList;

class Painter {
 public:
  virtual ~Painter() = default;
  virtual void Paint(const DrawList& list) = 0;
};

}  // namespace engine
