#pragma once
// Engine-private: the interface module. Lays canvases out, follows every
// finger (and the mouse while held) over the elements, clicks buttons,
// answers hit tests and the headless runner's questions.
#include <map>
#include <vector>

#include "FocusNavigator.hpp"
#include "engine/Core/Handle.hpp"
#include "engine/Core/TraceSink.hpp"
#include "engine/UI/RectTransform.hpp"
#include "engine/UI/UiModule.hpp"

namespace engine {

class Button;
class Canvas;
class FocusGroup;
class DrawList;
class RectTransform;

class UiSystem : public UiModule, public UiQuery {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;
  static UiSystem* Of(Engine& engine);
  // The canvas in reference pixels for the current window: the reference
  // resolution grown to the view's shape (see Letterbox).
  static Vec2 CanvasSize(Engine& engine);
  Vec2 CanvasSize() const override { return CanvasSize(GetEngine()); }
  static RectTransform::Rect SafeRect(Engine& engine);
  RectTransform::Rect SafeRect() const override { return SafeRect(GetEngine()); }
  static Vec2 Reference(Engine& engine);

  void BeginFrame() override;
  std::vector<SceneObject*> RaycastAll(Vec2 windowPixels) override;
  Vec2 WindowToCanvas(Vec2 windowPixels) const override;
  Vec2 CanvasToWindow(Vec2 canvasPixels) const override;
  int AddPointerDownListener(std::function<void()> listener) override;
  void RemovePointerDownListener(int id) override;
  void SetFocusSuspended(bool suspended) override { focus_.SetSuspended(suspended); }

  std::vector<UiElementInfo> Elements() override;
  std::optional<Vec2> ElementCenter(const std::string& objectName) override;

  void AppendDraw(DrawList& list);
  Button* Focused() const { return focus_.Focused(); }
  void Register(Canvas* c) { canvases_.push_back(c); }
  void Unregister(Canvas* c) { std::erase(canvases_, c); }
  void Register(FocusGroup* g) { focusGroups_.push_back(g); }
  void Unregister(FocusGroup* g) { std::erase(focusGroups_, g); }

 private:
  struct Element {
    SceneObject* object;
    RectTransform::Rect rect;  // canvas pixels
  };
  // Every active rectangle under a canvas, in drawing order (bottom first).
  std::vector<Element> Layout() const;
  void Visit(SceneObject& o, std::vector<Element>& out) const;
  SceneObject* Topmost(Vec2 windowPixels);
  float Scale() const;
  void Send(SceneObject* o, bool enter, int pointer, Vec2 at, bool here = false);
  void PointerDown(int id, Vec2 at);
  void PointerMove(int id, Vec2 at);
  void PointerUp(int id, Vec2 at, std::vector<Ref<Button>>& clicked);

  struct Pointer {
    Ref<SceneObject> over;
    Ref<Button> pressed;  // the button it went down on
    Vec2 position;
  };
  std::vector<Canvas*> canvases_;
  std::vector<FocusGroup*> focusGroups_;
  std::map<int, Pointer> pointers_;
  std::vector<Ref<Button>> shownPressed_;
  std::vector<std::pair<int, std::function<void()>>> downListeners_;
  FocusNavigator focus_;
  int lastListenerId_ = 0;
};

}  // namespace engine
