/*
 * Decides whether a level is beaten from what the simulation recorded: the scenes loaded after the
 * first and the values written to settings. Both records only grow, so a wrong scene rules out Met
 * for the rest of the run.
 */
#include "LevelGoal.hpp"

#include <algorithm>

#include "Managers/LevelManager.hpp"
#include "Simulation.hpp"

namespace solver {

const char* const COLLECTIBLE_KEY = "collectible_data";

LevelGoal LevelGoal::For(const std::string& sceneName, bool needsCollectible) {
  LevelGoal goal;
  goal.level = LevelManager::LevelNumberOf(sceneName);
  goal.nextScene = goal.level >= LevelManager::LAST_LEVEL ? "Credit" : LevelManager::GetNextLevel(sceneName);
  goal.needsCollectible = needsCollectible;
  return goal;
}

// Compares whole comma-separated entries. For level 1 the entry is "1:1"; in "11:1,2:1" a plain
// substring search would find it inside "11:1", while this finds no match.
bool LevelGoal::CollectibleSaved(const Simulation& sim) const {
  const std::string entry = std::to_string(level) + ":1";
  for (const std::string& value : sim.Writes(COLLECTIBLE_KEY)) {
    size_t start = 0;
    for (;;) {
      const size_t comma = value.find(',', start);
      if (value.compare(start, comma == std::string::npos ? std::string::npos : comma - start, entry) == 0) return true;
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  return false;
}

bool LevelGoal::NextSceneLoaded(const Simulation& sim) const {
  const auto& scenes = sim.LaterScenes();
  return std::find(scenes.begin(), scenes.end(), nextScene) != scenes.end();
}

// With no later scenes this is false, so a run still in its level is not wrong.
bool LevelGoal::WrongSceneLoaded(const Simulation& sim) const {
  const auto& scenes = sim.LaterScenes();
  return std::any_of(scenes.begin(), scenes.end(), [&](const std::string& s) { return s != nextScene; });
}

bool LevelGoal::Met(const Simulation& sim) const {
  return NextSceneLoaded(sim) && !WrongSceneLoaded(sim) && (!needsCollectible || CollectibleSaved(sim));
}

}  // namespace solver
