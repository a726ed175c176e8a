/*
 * Declares an AudioSwitchButton whose on or off state is the stored sound-effect setting.
 */
#pragma once
#include "Handlers/AudioSwitchButton.hpp"
#include "engine/Core/ComponentDescription.hpp"

// The sound-effect switch's button.
class SfxButtonUIHandler : public AudioSwitchButton {
  WARPLING_COMPONENT(SfxButtonUIHandler)
 public:
  void ToggleSfx();

 protected:
  bool IsOn() const override;
};
