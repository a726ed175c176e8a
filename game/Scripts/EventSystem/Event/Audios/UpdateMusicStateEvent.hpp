/*
 * Carries one bool, set at construction and only read afterwards, to whatever handles the record.
 */
#pragma once
#include "EventSystem/IEvent.hpp"

// The music switch was toggled.
class UpdateMusicStateEvent : public IEvent {
 public:
  explicit UpdateMusicStateEvent(bool musicEnable) : musicEnable(musicEnable) {}
  bool IsMusicEnable() const { return musicEnable; }

 private:
  bool musicEnable;
};
