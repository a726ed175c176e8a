#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Math.hpp"

namespace engine {

struct UiElementInfo {
  std::string name;
  float x = 0, y = 0, w = 0, h = 0;  // window pixels
  bool interactable = false;
  bool focused = false;  // the keyboard or gamepad focus, while its mark shows
  std::optional<std::string> text;
};

// Where the headless runner's trace hears what the game did. The default
// one ignores everything.
class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void Sfx(const std::string& /*name*/, float /*volume*/) {}
  virtual void Music(const std::optional<std::string>& /*clip*/, float /*volume*/) {}
  virtual void GameEvent(const std::string& /*name*/) {}
  virtual bool WantsGameEvents() const { return false; }
};

// Answers the runner's questions about the interface (the "ui" lines and
// the script's "press NAME"). The interface module installs one.
class UiQuery {
 public:
  virtual ~UiQuery() = default;
  virtual std::vector<UiElementInfo> Elements() = 0;
  virtual std::optional<Vec2> ElementCenter(const std::string& objectName) = 0;
};

}  // namespace engine
