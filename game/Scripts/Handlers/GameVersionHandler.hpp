#pragma once
#include "engine/Core/ComponentDescription.hpp"

// Writes "v" and the build's version into the label on its object.
class GameVersionHandler : public engine::Component {
  WARPLING_COMPONENT(GameVersionHandler)
 protected:
  void OnStart() override;
};
