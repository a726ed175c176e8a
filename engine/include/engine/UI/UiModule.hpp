#pragma once
#include <functional>
#include <vector>

#include "engine/Core/Module.hpp"
#include "engine/UI/RectTransform.hpp"

namespace engine {

class SceneObject;

// Lays interfaces out, tracks every finger and the mouse over them (enter
// and exit notifications; the mouse counts while its button is held, like a
// finger), clicks buttons, and answers hit tests.
class UiModule : public Module {
 public:
  using Module::Module;
  // Every element under a window point, topmost first.
  virtual std::vector<SceneObject*> RaycastAll(Vec2 windowPixels) = 0;
  virtual Vec2 WindowToCanvas(Vec2 windowPixels) const = 0;
  virtual Vec2 CanvasToWindow(Vec2 canvasPixels) const = 0;
  // The canvas in reference pixels: the reference resolution grown to the
  // view's shape (bars, where the window has them, are outside it).
  virtual Vec2 CanvasSize() const = 0;
  // The part of the canvas nothing hides (a notch, rounded corners), in
  // canvas pixels (y up, as RectTransform's). The whole canvas where the screen hides nothing. Rectangles
  // with safeArea set are laid out in it.
  virtual RectTransform::Rect SafeRect() const = 0;
  // Called just before a finger or the mouse going down is hit-tested: a
  // listener may bring elements back (on-screen controls that a keyboard
  // hid), so that the touch that wants them lands on them.
  virtual int AddPointerDownListener(std::function<void()> listener) = 0;
  virtual void RemovePointerDownListener(int id) = 0;
  // While suspended the keyboard and gamepad do not move or press the focus
  // (a screen waiting for a key to bind wants that key for itself).
  virtual void SetFocusSuspended(bool suspended) = 0;
};

}  // namespace engine
