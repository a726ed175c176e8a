#pragma once
#include <cstdint>
#include <string>

#include "Helpers/CustomBehaviour.hpp"
#include "Helpers/LevelRecords.hpp"
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Core/Routine.hpp"

namespace engine {
class TextLabel;
}
class EventDispatcherService;
class SfxService;
class DataService;
class CollectiblePickedUp;
class LevelEndEvent;

// The moment at the exit: a banner with the level's name and what became of
// its collectible (found now, found on an earlier visit, or still hidden),
// with a sting. It only shows: the level controller saves and moves on in
// its own time, which the banner fits inside.
class LevelEndBannerHandler : public CustomBehaviour {
  WARPLING_COMPONENT(LevelEndBannerHandler)
 public:
  static inline const std::string FOUND_NOW = "Relic found!";
  static inline const std::string FOUND_BEFORE = "Relic found before";
  static inline const std::string NOT_FOUND = "Relic still hidden";

  void OnStart() override;

  // The banner's line about the run's time: a new best, or the time beside the best.
  static std::string RecordLine(const LevelFinish& run, const LevelRecord& before);
  static std::string Seconds(int32_t ms);

 private:
  void OnCollectiblePickedUp(const CollectiblePickedUp& e);
  void OnLevelEnd(const LevelEndEvent& e);
  engine::Routine Show();

  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<SfxService> sfxService;
  engine::Ref<DataService> dataService;
  engine::Ref<engine::SceneObject> banner;
  engine::Ref<engine::TextLabel> levelText;
  engine::Ref<engine::TextLabel> collectibleText;
  engine::Ref<engine::TextLabel> recordText;
  bool foundBefore_ = false, foundNow_ = false;
};
