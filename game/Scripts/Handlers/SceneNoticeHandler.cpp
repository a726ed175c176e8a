/*
 * Shows the note carried by the scene load, if there is one, and hides the panel once enough real
 * time has passed.
 */
#include "Handlers/SceneNoticeHandler.hpp"

#include "engine/Core/Engine.hpp"
#include "engine/UI/TextLabel.hpp"

WARPLING_REGISTER(SceneNoticeHandler) {
  d.Field("panel", &SceneNoticeHandler::panel);
  d.Field("noticeText", &SceneNoticeHandler::noticeText);
  d.Field("showSeconds", &SceneNoticeHandler::showSeconds, {0, 600});
}

void SceneNoticeHandler::OnStart() {
  const std::string& note = GetScenes().ArrivalNote();
  if (note.empty()) {
    if (panel) panel->SetActive(false);
    return;
  }
  Show(note);
}

void SceneNoticeHandler::Show(const std::string& notice) {
  if (noticeText) noticeText->SetText(notice);
  if (panel) panel->SetActive(true);
  // Each notice gets its full time: one shown 3 s into a 4 s notice stays 4 s more.
  shown_ = 0;
}

void SceneNoticeHandler::OnUpdate() {
  if (!panel || !panel->IsActiveSelf()) return;
  // Real seconds: a paused scene still lets the notice go.
  shown_ += GetTime().UnscaledDeltaTime();
  if (shown_ >= showSeconds) panel->SetActive(false);
}
