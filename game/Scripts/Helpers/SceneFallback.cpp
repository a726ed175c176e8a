/*
 * Turns the name of a scene that failed to load into the next scene to try and the line to show
 * there.
 */
#include "Helpers/SceneFallback.hpp"

#include <cctype>

namespace scene_fallback {

std::string After(const std::string& failedScene) {
  if (failedScene == "Menu") return "";
  if (failedScene == "LevelMenu") return "Menu";
  // A failing level leads to "LevelMenu", then "Menu", then the empty string, so repeated failures
  // end instead of looping.
  return "LevelMenu";
}

std::string Notice(const std::string& failedScene) {
  std::string what = failedScene;
  const std::string word = "Level";
  // The size check keeps the index in range for a bare "Level"; the digit check keeps "LevelMenu"
  // from reading as a level, while "Level2" becomes "Level 2".
  const bool level = failedScene.size() > word.size() && failedScene.compare(0, word.size(), word) == 0 &&
                     std::isdigit(static_cast<unsigned char>(failedScene[word.size()]));
  if (level) what = "Level " + failedScene.substr(word.size());
  else if (failedScene == "LevelMenu") what = "The level select";
  else if (failedScene == "Menu") what = "The title screen";
  else if (failedScene == "Credit") what = "The credits";
  return what + " could not be loaded";
}

}  // namespace scene_fallback
