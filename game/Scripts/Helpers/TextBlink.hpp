#pragma once
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Core/Routine.hpp"

namespace engine {
class TextLabel;
}

// Toggles a label's visibility at a steady interval. Disabling stops it for
// good; the label keeps the visibility it has then.
class TextBlink : public engine::Component {
  WARPLING_COMPONENT(TextBlink)
 public:
  void OnStart() override;
  void OnDisable() override;

 private:
  engine::Routine Blink();

  engine::Ref<engine::TextLabel> textComponent;
  float blinkInterval = 0.5f;
  bool isBlinking = false;
};
