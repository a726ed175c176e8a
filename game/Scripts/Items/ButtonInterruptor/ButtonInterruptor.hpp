#pragma once
#include "Helpers/PressureButton.hpp"
#include "engine/Core/ComponentDescription.hpp"

// A pressure button that only tells its press and release.
class ButtonInterruptor : public PressureButton {
  WARPLING_COMPONENT(ButtonInterruptor)
};
