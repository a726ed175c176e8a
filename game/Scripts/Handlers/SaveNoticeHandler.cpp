/*
 * Polls the settings store on each update and shows or hides the panel to match whether saving is
 * failing.
 */
#include "Handlers/SaveNoticeHandler.hpp"

#include "engine/Core/Engine.hpp"
#include "engine/UI/TextLabel.hpp"

WARPLING_REGISTER(SaveNoticeHandler) {
  d.Field("panel", &SaveNoticeHandler::panel);
  d.Field("noticeText", &SaveNoticeHandler::noticeText);
}

void SaveNoticeHandler::OnStart() {
  if (noticeText) noticeText->SetText(NOTICE);
  Show(GetSettings().SaveFailing());
}

void SaveNoticeHandler::OnUpdate() { Show(GetSettings().SaveFailing()); }

void SaveNoticeHandler::Show(bool failing) {
  // Calls SetActive only when the state differs, not on every update.
  if (panel && panel->IsActiveSelf() != failing) panel->SetActive(failing);
}
