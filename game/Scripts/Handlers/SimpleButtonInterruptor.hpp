#pragma once
#include "Helpers/PressureButton.hpp"
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine {
class SpriteRenderer;
}
class SfxService;

// A pressure button with a pressed and a released picture and sound.
class SimpleButtonInterruptor : public PressureButton {
  WARPLING_COMPONENT(SimpleButtonInterruptor)

 protected:
  void OnHolderEntered() override;
  void OnPressed() override;
  void OnReleased() override;

 private:
  engine::Ref<SfxService> sfxService;
  engine::SpriteRef disableButton;
  engine::SpriteRef enableButton;
  engine::Ref<engine::SpriteRenderer> spriteDisplay;
};
