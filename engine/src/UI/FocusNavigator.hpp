#pragma once
// Engine-private: keyboard and gamepad focus over the topmost FocusGroup's
// buttons. The interface module runs it after the pointers of each frame.
#include <optional>
#include <vector>

#include "engine/Core/Handle.hpp"
#include "engine/Render/SpriteAsset.hpp"
#include "engine/UI/RectTransform.hpp"

namespace engine {

class Button;
class Engine;
class FocusGroup;

class FocusNavigator {
 public:
  // `pointerWentDown`: a touch or click this frame, which hides the mark.
  void Update(Engine& engine, const std::vector<FocusGroup*>& groups, bool pointerWentDown);
  void SetSuspended(bool suspended) { suspended_ = suspended; }
  // The focused button while its mark shows.
  Button* Focused() const;
  struct Mark {
    RectTransform::Rect rect;  // canvas pixels, the button's own rectangle
    SpriteRef sprite;
  };
  std::optional<Mark> ShownMark() const;

 private:
  static FocusGroup* TopGroup(const std::vector<FocusGroup*>& groups);
  static std::vector<Button*> Navigable(FocusGroup& group);
  static void Press(Engine& engine, Button& button);
  Button* Step(const std::vector<Button*>& buttons, Vec2 direction) const;
  Button* Nearest(const std::vector<Button*>& buttons, Vec2 from) const;
  // Where the stick points, once per push: (0, 0) until it comes back.
  Vec2 StickPush(Vec2 stick);

  Ref<FocusGroup> group_;
  Ref<Button> focused_;
  RectTransform::Rect lastRect_{};
  bool shown_ = false;
  bool stickArmed_ = true;
  bool suspended_ = false;
};

}  // namespace engine
