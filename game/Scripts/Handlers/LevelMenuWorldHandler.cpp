/*
 * Keeps the level menu's world name, backdrop and page dots in step with the current page. The
 * opening page and later range-change events both go through ShowPage, which sets every backdrop
 * and dot afresh, so the page shown before need not be remembered.
 */
#include "Handlers/LevelMenuWorldHandler.hpp"

#include "EventSystem/Event/UI/LevelMenu/LevelMenuRangeChange.hpp"
#include "Services/EventDispatcherService.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/UI/Image.hpp"
#include "engine/UI/TextLabel.hpp"

WARPLING_REGISTER(LevelMenuWorldHandler) {
  d.Inject("eventDispatcherService", &LevelMenuWorldHandler::eventDispatcherService);
  d.Field("worldNameText", &LevelMenuWorldHandler::worldNameText);
  d.Field("worldNames", &LevelMenuWorldHandler::worldNames);
  d.Field("backdrops", &LevelMenuWorldHandler::backdrops);
  d.Field("dots", &LevelMenuWorldHandler::dots);
  d.Field("dotOn", &LevelMenuWorldHandler::dotOn);
  d.Field("dotOff", &LevelMenuWorldHandler::dotOff);
}

void LevelMenuWorldHandler::OnStart() {
  eventDispatcherService->AddEventListener(this, &LevelMenuWorldHandler::OnRangeChange);
  ShowPage(1);  // every visit starts on the first page
}

void LevelMenuWorldHandler::OnRangeChange(const LevelMenuRangeChange& e) { ShowPage(e.GetLevelMenuPage()); }

void LevelMenuWorldHandler::ShowPage(int page) {
  // Pages count from 1 and the lists from 0, so page 2 uses entry 1. Page 0 wraps to a huge index
  // that matches no entry.
  const size_t at = static_cast<size_t>(page - 1);
  // A page without a name keeps the previous text, while the loops below switch off every backdrop
  // and dot that does not match.
  if (worldNameText && at < worldNames.size()) worldNameText->SetText(worldNames[at]);
  for (size_t i = 0; i < backdrops.size(); ++i)
    if (backdrops[i]) backdrops[i]->SetActive(i == at);
  for (size_t i = 0; i < dots.size(); ++i)
    if (dots[i]) dots[i]->SetSprite(i == at ? dotOn : dotOff);
}
