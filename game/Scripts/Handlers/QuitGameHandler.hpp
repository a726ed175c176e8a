#pragma once
#include "engine/Core/ComponentDescription.hpp"

// The main menu's Quit button: ends the game on the desktop. Where the game
// cannot quit (a phone, a browser tab) the button takes itself away.
class QuitGameHandler : public engine::Component {
  WARPLING_COMPONENT(QuitGameHandler)
 public:
  void OnCreate() override;
  void QuitGame();
};
