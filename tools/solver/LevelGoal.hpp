#pragma once
#include <string>

namespace solver {

class Simulation;

// What beating a level means: the next level (or the credits after the
// last) loaded and, if the level has a collectible, its entry saved.
struct LevelGoal {
  int level = 0;
  std::string nextScene;
  bool needsCollectible = false;

  // From a level's scene name ("Level7"); throws std::invalid_argument for another scene.
  static LevelGoal For(const std::string& sceneName, bool needsCollectible);
  bool CollectibleSaved(const Simulation& sim) const;
  bool NextSceneLoaded(const Simulation& sim) const;
  // A scene other than the next one was loaded (a death reloads the level).
  bool WrongSceneLoaded(const Simulation& sim) const;
  bool Met(const Simulation& sim) const;
};

}  // namespace solver
