#pragma once
#include <vector>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Render/SpriteAsset.hpp"
#include "engine/Render/SpriteRenderer.hpp"

// A teaching sign: a picture of the control a level's new idea wants, as the
// device used last shows it (keys, a gamepad's buttons, the on-screen
// controls; the on-screen ones until anything is pressed, as the overlay
// does), its frames shown in turn (up, pressed).
class ControlSign : public CustomBehaviour {
  WARPLING_COMPONENT(ControlSign)
 public:
  void OnStart() override;
  void OnUpdate() override;
  // The pictures for the device of the last press.
  const std::vector<engine::SpriteRef>& Frames() const;

 private:
  void Show();

  std::vector<engine::SpriteRef> keyboard;
  std::vector<engine::SpriteRef> gamepad;
  std::vector<engine::SpriteRef> touch;
  float frameTime = 0.5f;  // seconds a frame stays
  float elapsed_ = 0;
  engine::Ref<engine::SpriteRenderer> renderer_;
};
