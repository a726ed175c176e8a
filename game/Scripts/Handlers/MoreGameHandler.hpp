#pragma once
#include "engine/Core/ComponentDescription.hpp"

// The "More games" button: opens the page named by the project's
// "moreGamesUrl" in the system's own opener. With none set (the default), or
// one that is not a web link, the button is not shown.
class MoreGameHandler : public engine::Component {
  WARPLING_COMPONENT(MoreGameHandler)
 public:
  void OnCreate() override;
  void OpenMoreGames();
};
