#pragma once
#include "engine/Core/ComponentDescription.hpp"

// Placeholder controller of a level without mechanisms of its own.
class Level0Manager : public engine::Component {
  WARPLING_COMPONENT(Level0Manager)
};
