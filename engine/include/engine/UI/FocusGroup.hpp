#pragma once
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine {

class Button;

// A screen or panel that answers the keyboard and gamepad: the interactable
// buttons under its object take a focus that the arrows, WASD, the stick and
// the pad move (Tab and Shift+Tab go through them in reading order); Submit
// presses the focused one, Cancel presses `backButton`, the page keys and
// shoulder buttons press `previousPage` and `nextPage`. The topmost active
// group (by its canvas's sorting order, then the later one) has the focus.
// The mark (`focusSprite`, nine-sliced around the button) shows only once a
// key or pad was used and hides at the next touch or click.
class FocusGroup : public Component {
  WARPLING_COMPONENT(FocusGroup)
 public:
  Ref<Button> GetBackButton() const { return backButton; }
  Ref<Button> GetPreviousPage() const { return previousPage; }
  Ref<Button> GetNextPage() const { return nextPage; }
  Ref<Button> GetFirstFocus() const { return firstFocus; }
  SpriteRef GetFocusSprite() const { return focusSprite; }
  // What had the focus when the group last had it (kept for coming back).
  Ref<Button> lastFocused;

  void OnAttach() override;
  void OnDetach() override;

 private:
  Ref<Button> backButton, previousPage, nextPage, firstFocus;
  SpriteRef focusSprite;
};

}  // namespace engine
