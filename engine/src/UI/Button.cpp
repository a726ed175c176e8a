/*
 * Binds the button's fields, runs its click bindings and picks the sprite that fits its state.
 */
#include "engine/UI/Button.hpp"

namespace engine {

WARPLING_REGISTER(Button) {
  d.Field("interactable", &Button::interactable);
  d.Field("highlightedSprite", &Button::highlightedSprite);
  d.Field("pressedSprite", &Button::pressedSprite);
  d.Field("selectedSprite", &Button::selectedSprite);
  d.Field("disabledSprite", &Button::disabledSprite);
  d.Field("onClick", &Button::onClick);
  d.Operation("Click", &Button::Click);
}

void Button::SetSprites(const ButtonSprites& s) {
  highlightedSprite = s.highlighted;
  pressedSprite = s.pressed;
  selectedSprite = s.selected;
  disabledSprite = s.disabled;
}

void Button::Click() {
  // A binding may load a scene or remove this button: work on a copy.
  const auto bindings = onClick;
  // Fetched before the loop, since the button may be gone after the first binding.
  Engine& engine = GetEngine();
  for (const auto& b : bindings) b.Invoke(engine);
}

// Disabled wins over pressed, and a state without its own sprite falls back to the normal one.
SpriteRef Button::ShownSprite(SpriteRef normal) const {
  if (!interactable) return disabledSprite ? disabledSprite : normal;
  if (pressed_ && pressedSprite) return pressedSprite;
  return normal;
}

}  // namespace engine
