#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;
class MusicService;
class UpdateMusicStateEvent;

// Turns the music switch into the music's volume while the game runs.
class AudioSubscriber : public CustomBehaviour {
  WARPLING_COMPONENT(AudioSubscriber)
 public:
  void OnStart() override;

 private:
  void OnUpdateMusicState(const UpdateMusicStateEvent& updateMusicStateEvent);

  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<MusicService> musicService;
};
