#pragma once
#include <string>
#include <vector>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Render/SpriteAsset.hpp"

namespace engine {
class TextLabel;
class Image;
}  // namespace engine
class EventDispatcherService;
class LevelMenuRangeChange;

// Each page of the level select is a world: its name over the buttons, its
// backdrop behind them, and a row of dots with the page's own lit.
class LevelMenuWorldHandler : public CustomBehaviour {
  WARPLING_COMPONENT(LevelMenuWorldHandler)
 public:
  void OnStart() override;
  void ShowPage(int page);

 private:
  void OnRangeChange(const LevelMenuRangeChange& e);

  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<engine::TextLabel> worldNameText;
  std::vector<std::string> worldNames;                      // one a page
  std::vector<engine::Ref<engine::SceneObject>> backdrops;  // one a page
  std::vector<engine::Ref<engine::Image>> dots;             // one a page
  engine::SpriteRef dotOn, dotOff;
};
