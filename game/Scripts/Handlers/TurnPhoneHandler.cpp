#include "Handlers/TurnPhoneHandler.hpp"

#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(TurnPhoneHandler) { d.Field("noticeTemplate", &TurnPhoneHandler::noticeTemplate); }

void TurnPhoneHandler::OnStart() {
  if (noticeTemplate) {
    notice_ = GetEngine().Spawn(noticeTemplate, {0, 0, 0}, &GetSceneObject());
    if (notice_) notice_->SetActive(false);
  }
  Apply();
}

void TurnPhoneHandler::OnUpdate() { Apply(); }

void TurnPhoneHandler::Apply() {
  const engine::Vec2 window = GetInput().WindowSize();
  const bool upright = window.y > window.x;
  engine::Time& time = GetEngine().GetTime();
  if (upright) {
    // Whatever set the time going meanwhile (a resume key) is held too, and
    // given back on turning.
    if (!upright_ || time.TimeScale() != 0) heldScale_ = time.TimeScale();
    time.SetTimeScale(0);
  } else if (upright_) {
    time.SetTimeScale(heldScale_);
  }
  if (upright != upright_ && notice_) notice_->SetActive(upright);
  upright_ = upright;
}

// The scene goes (upright on a menu's way to a level): the next one starts
// with the time it would have had.
void TurnPhoneHandler::OnDisable() {
  if (upright_) GetEngine().GetTime().SetTimeScale(heldScale_);
  upright_ = false;
}
