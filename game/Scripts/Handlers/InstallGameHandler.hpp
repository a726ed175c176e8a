#pragma once
#include "engine/Core/ComponentDescription.hpp"

// The options' Install row, on the panel that holds it: each time the panel
// opens the row shows only while the browser offers to install the game as
// an app (the offer may come at any time), and a tap opens the browser's
// dialog and takes the row away (an offer is good for one dialog).
class InstallGameHandler : public engine::Component {
  WARPLING_COMPONENT(InstallGameHandler)
 public:
  void OnEnable() override;
  void InstallGame();

 private:
  engine::Ref<engine::SceneObject> row;
};
