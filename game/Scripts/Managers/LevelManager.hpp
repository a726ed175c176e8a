#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Helpers/LevelRecords.hpp"
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Core/Routine.hpp"

class EventDispatcherService;
class TransitionSceneService;
class PlayerService;
class CameraService;
class SfxService;
class DataService;
class CollectiblePickedUp;
class PlayerDeathEvent;
class LevelEndEvent;
class MobileControllerExitEvent;

// Runs one visit of a level: fades it in, reloads it after a death, saves
// progress at the exit and moves on (the credits after the last level), and
// goes back to the level menu when "leave" is released.
class LevelManager : public CustomBehaviour {
  WARPLING_COMPONENT(LevelManager)
 public:
  static constexpr int32_t LAST_LEVEL = 50;

  void OnStart() override;

  // The number in the active scene's name ("Level7" gives 7).
  int32_t GetCurrentLevel() const;
  // The scene name of the level after `currentLevel` ("Level7" gives "Level8").
  static std::string GetNextLevel(const std::string& currentLevel);
  static int32_t LevelNumberOf(const std::string& sceneName);

  // This visit's finish and the level's record before it, once the exit is entered.
  struct Finish {
    LevelFinish run;
    LevelRecord before;
  };
  const std::optional<Finish>& Finished() const { return finish_; }

 private:
  void OnCollectiblePickedUp(const CollectiblePickedUp& collectiblePickedUp);
  void OnPlayerDeath(const PlayerDeathEvent& playerDeathEvent);
  void OnLevelEnd(const LevelEndEvent& levelEndEvent);
  void OnMobileControllerExit(const MobileControllerExitEvent& mobileControllerExitEvent);

  void SaveRecords(int32_t level);
  engine::Routine ReloadScene();
  engine::Routine SwitchLevel();
  engine::Routine SwitchToCreditScene();

  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<TransitionSceneService> transitionSceneService;
  engine::Ref<PlayerService> playerService;
  engine::Ref<CameraService> cameraService;
  engine::Ref<SfxService> sfxService;
  engine::Ref<DataService> dataService;
  bool hasCollectible = false;
  bool ended_ = false;  // the exit was reached
  double startedAt_ = 0;
  bool died_ = false;
  std::optional<Finish> finish_;
};
