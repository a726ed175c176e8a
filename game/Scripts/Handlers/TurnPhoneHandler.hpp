#pragma once
#include "engine/Core/Assets.hpp"
#include "engine/Core/ComponentDescription.hpp"

// Held upright (a window taller than wide) the game does not fit: a screen
// asks the player to turn the phone and game time stands still behind it, so
// a level goes on where it was once the phone is turned back. Menus show the
// same screen.
class TurnPhoneHandler : public engine::Component {
  WARPLING_COMPONENT(TurnPhoneHandler)
 public:
  bool IsShown() const { return upright_; }

  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void Apply();

  engine::TemplateRef noticeTemplate;
  engine::Ref<engine::SceneObject> notice_;
  bool upright_ = false;
  float heldScale_ = 1;  // the time scale to give back when turned
};
