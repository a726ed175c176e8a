// The exit's banner names the level and tells what became of its collectible,
// with its sting, and changes nothing the level controller saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EventSystem/Event/Audios/PlaySfxEvent.hpp"
#include "EventSystem/Event/Collectible/CollectiblePickedUp.hpp"
#include "EventSystem/Event/Level/LevelEndEvent.hpp"
#include "Handlers/LevelEndBannerHandler.hpp"
#include "Services/EventDispatcherService.hpp"
#include "engine/Engine.hpp"
#include "engine/UI/TextLabel.hpp"

using namespace engine;

namespace {

// Builds the saved record for 50 levels as comma-separated level:flag pairs. With level3Found it
// reads 1:0,2:0,3:1,4:0 and so on up to 50:0; without it every flag is 0.
std::string Record(bool level3Found) {
  std::string r;
  for (int l = 1; l <= 50; ++l) r += (l > 1 ? "," : "") + std::to_string(l) + ":" + (l == 3 && level3Found ? "1" : "0");
  return r;
}

// Every match overwrites the one before, so with duplicate names the last visited object is
// returned, and null if there is none.
SceneObject* Named(Engine& engine, const std::string& name) {
  SceneObject* found = nullptr;
  engine.ForEachObject([&](SceneObject& o) {
    if (o.GetName() == name) found = &o;
  });
  return found;
}

TEST(LevelEndBanner, NamesTheLevelAndTheCollectibleFoundNowBeforeOrNot) {
  struct Case {
    bool savedBefore, takenNow;
    std::string line;
  };
  // A pickup during this visit wins over the saved record: the first two cases expect FOUND_NOW
  // whether or not level 3 was saved before. The record decides the line when nothing is taken
  // now.
  for (const Case& c : {Case{false, true, LevelEndBannerHandler::FOUND_NOW},
                        Case{true, true, LevelEndBannerHandler::FOUND_NOW},
                        Case{true, false, LevelEndBannerHandler::FOUND_BEFORE},
                        Case{false, false, LevelEndBannerHandler::NOT_FOUND}}) {
    SCOPED_TRACE(c.line);
    Engine engine(EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets"});
    // The record is stored before the scene loads, so the level starts with it in place.
    engine.GetSettings().SetString("collectible_data", Record(c.savedBefore));
    engine.GetScenes().LoadScene("Level3");
    engine.RunFrame(1.0 / 60);
    auto* bus = engine.FindObjectOfType<EventDispatcherService>();
    std::vector<std::string> sounds;
    // Listening starts before the level ends, so the sting is heard whenever the banner asks for
    // it.
    bus->AddEventListener<PlaySfxEvent>([&](const PlaySfxEvent& e) { sounds.push_back(e.GetSfxName()); });
    SceneObject* banner = Named(engine, "LevelEndBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->IsActiveSelf()) << "hidden while the level is played";
    // The pickup has to come before the level end, as in play, for the banner to count it as found
    // now.
    if (c.takenNow) bus->DispatchEvent(CollectiblePickedUp());
    bus->DispatchEvent(LevelEndEvent());
    for (int i = 0; i < 15; ++i) engine.RunFrame(1.0 / 60);   // a quarter second: inside the exit's half
    EXPECT_TRUE(banner->IsActiveSelf());
    EXPECT_EQ(Named(engine, "LevelEndTitle")->GetComponent<TextLabel>()->GetText(), "Level 3");
    EXPECT_EQ(Named(engine, "LevelEndRelic")->GetComponent<TextLabel>()->GetText(), c.line);
    // Other sounds may be in the list as well; the sting must be there exactly once.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "levelBanner"), 1);
    EXPECT_EQ(engine.GetScenes().ActiveSceneName(), "Level3") << "the banner does not hold up or hurry the exit";
  }
}

}  // namespace
