#pragma once
#include <map>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;

// A finger swept sideways across the level select turns the page, as the
// arrows do: right to left for the next page. A tap or a mostly upright
// stroke is left to the buttons.
class LevelMenuSwipeHandler : public CustomBehaviour {
  WARPLING_COMPONENT(LevelMenuSwipeHandler)
 public:
  void OnUpdate() override;

 private:
  engine::Ref<EventDispatcherService> eventDispatcherService;
  std::map<int, engine::Vec2> downAt_;  // each finger where it went down
};
