/*
 * Writes the collected count and the level total into a label once, at start-up.
 */
#include "Handlers/CollectibleInformationsHandler.hpp"

#include <string>

#include "Services/DataService.hpp"
#include "engine/UI/TextLabel.hpp"

WARPLING_REGISTER(CollectibleInformationsHandler) {
  d.Inject("dataService", &CollectibleInformationsHandler::dataService);
  d.Field("collectibleTextInfos", &CollectibleInformationsHandler::collectibleTextInfos);
}

void CollectibleInformationsHandler::OnStart() {
  if (!collectibleTextInfos) return;
  // With 12 collected the text is "12/" followed by LEVEL_COUNT; a pickup made later does not
  // change it.
  collectibleTextInfos->SetText(std::to_string(dataService->getNbCollectibleCollected()) + "/" +
                                std::to_string(DataService::LEVEL_COUNT));
}
