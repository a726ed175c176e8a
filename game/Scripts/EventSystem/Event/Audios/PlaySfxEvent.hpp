#pragma once
#include <string>
#include <utility>

#include "EventSystem/IEvent.hpp"

// A named sound effect, at a volume scaling the sound player's own.
class PlaySfxEvent : public IEvent {
 public:
  PlaySfxEvent(std::string sfxName, float volume) : sfxName(std::move(sfxName)), volume(volume) {}
  const std::string& GetSfxName() const { return sfxName; }
  float GetVolume() const { return volume; }

 private:
  std::string sfxName;
  float volume;
};
