#pragma once
#include <string>

// Where the game goes when a scene cannot be loaded, so that no broken file
// leaves the player in front of a covered screen: a level (or anything else)
// gives way to the level select, the level select to the title. Empty when
// there is nowhere left to go.
namespace scene_fallback {

std::string After(const std::string& failedScene);
// The line shown where the player lands ("Level 2 could not be loaded").
std::string Notice(const std::string& failedScene);

}  // namespace scene_fallback
