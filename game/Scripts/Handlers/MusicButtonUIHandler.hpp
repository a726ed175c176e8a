/*
 * Declares an AudioSwitchButton whose on or off state is the stored music setting.
 */
#pragma once
#include "Handlers/AudioSwitchButton.hpp"
#include "engine/Core/ComponentDescription.hpp"

// The music switch's button.
class MusicButtonUIHandler : public AudioSwitchButton {
  WARPLING_COMPONENT(MusicButtonUIHandler)
 public:
  void ToggleMusic();

 protected:
  bool IsOn() const override;
};
