#pragma once
#include <string>
#include <vector>

#include "engine/Core/ComponentDescription.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine {

// A designer-set call: an operation of a component on an object, with an
// optional argument, checked when the scene loads.
//   {"target": "Transition", "component": "SwitchButton", "operation": "SwitchSceneTo", "argument": "Menu"}
struct OperationBinding {
  Ref<SceneObject> target;
  std::string component, operation;
  ComponentDescription::Argument argument;
  void Invoke(Engine& engine) const;  // errors are logged, never thrown
};
template <> struct FieldCodec<OperationBinding> { static void Read(const FieldReader& r, OperationBinding& v); };

// The looks of a button in its states; the normal look is its Image's sprite.
struct ButtonSprites {
  SpriteRef highlighted, pressed, selected, disabled;
};

// A clickable interface element: pressed and released on it with the same
// finger or the mouse, it calls its bindings in order.
class Button : public Component {
  WARPLING_COMPONENT(Button)
 public:
  bool IsInteractable() const { return interactable; }
  void SetInteractable(bool on) { interactable = on; }
  ButtonSprites GetSprites() const { return {highlightedSprite, pressedSprite, selectedSprite, disabledSprite}; }
  void SetSprites(const ButtonSprites& s);
  void Click();  // runs the bindings (interface module, or tests)
  bool IsPressed() const { return pressed_; }
  // The picture its Image shows now: the state sprite while pressed or not
  // interactable (when one is set), else the Image's own sprite.
  SpriteRef ShownSprite(SpriteRef normal) const;
  const std::vector<OperationBinding>& GetOnClick() const { return onClick; }
  void AddOnClick(OperationBinding binding) { onClick.push_back(std::move(binding)); }

 private:
  bool interactable = true;
  // Touch screens have no hover and no keyboard focus, so the highlighted
  // and selected looks are kept for the game to read but never shown.
  SpriteRef highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
  std::vector<OperationBinding> onClick;
  friend class UiSystem;
  bool pressed_ = false;
};

}  // namespace engine
