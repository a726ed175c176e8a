#pragma once
#include "engine/Core/ComponentDescription.hpp"

// Every scene starts with the player's own keys (the options screen changes
// them; the settings store keeps them).
class KeyBindingsInitializer : public engine::Component {
  WARPLING_COMPONENT(KeyBindingsInitializer)
 public:
  void OnCreate() override;
};
