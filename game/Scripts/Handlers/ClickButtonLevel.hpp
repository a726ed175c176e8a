#pragma once
#include "Handlers/LevelTouchButton.hpp"
#include "engine/Core/ComponentDescription.hpp"

// A level button outside the paged menu: its level is the designer's, it is
// locked once at start-up and makes no click sound.
class ButtonClickLevel : public LevelTouchButton {
  WARPLING_COMPONENT(ButtonClickLevel)
 public:
  ButtonClickLevel() : LevelTouchButton(1) {}

 protected:
  void OnStart() override;
};
