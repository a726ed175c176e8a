// The level overlay's feedback: the exit's banner names the level and tells
// what became of its collectible, with its sting, and changes nothing the
// level controller saves; diamonds against the clock show the time left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EventSystem/Event/Audios/PlaySfxEvent.hpp"
#include "EventSystem/Event/Collectible/CollectiblePickedUp.hpp"
#include "EventSystem/Event/DiamondItemCatch.hpp"
#include "EventSystem/Event/Level/LevelEndEvent.hpp"
#include "Handlers/LevelEndBannerHandler.hpp"
#include "Services/EventDispatcherService.hpp"
#include "FindNamed.hpp"
#include "engine/Engine.hpp"
#include "engine/Render/Camera.hpp"
#include "engine/UI/RectTransform.hpp"
#include "engine/UI/TextLabel.hpp"
#include "engine/UI/UiModule.hpp"

using namespace engine;
using testing_support::FindNamed;

namespace {

std::string Record(bool level3Found) {
  std::string r;
  for (int l = 1; l <= 50; ++l) r += (l > 1 ? "," : "") + std::to_string(l) + ":" + (l == 3 && level3Found ? "1" : "0");
  return r;
}

TEST(LevelEndBanner, NamesTheLevelAndTheCollectibleFoundNowBeforeOrNot) {
  struct Case {
    bool savedBefore, takenNow;
    std::string line;
  };
  for (const Case& c :
       {Case{false, true, LevelEndBannerHandler::FOUND_NOW}, Case{true, true, LevelEndBannerHandler::FOUND_NOW},
        Case{true, false, LevelEndBannerHandler::FOUND_BEFORE}, Case{false, false, LevelEndBannerHandler::NOT_FOUND}}) {
    SCOPED_TRACE(c.line);
    Engine engine(EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets"});
    engine.GetSettings().SetString("collectible_data", Record(c.savedBefore));
    engine.GetScenes().LoadScene("Level3");
    engine.RunFrame(1.0 / 60);
    auto* bus = engine.FindObjectOfType<EventDispatcherService>();
    std::vector<std::string> sounds;
    bus->AddEventListener<PlaySfxEvent>([&](const PlaySfxEvent& e) { sounds.push_back(e.GetSfxName()); });
    SceneObject* banner = FindNamed(engine, "LevelEndBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->IsActiveSelf()) << "hidden while the level is played";
    if (c.takenNow) bus->DispatchEvent(CollectiblePickedUp());
    bus->DispatchEvent(LevelEndEvent());
    for (int i = 0; i < 15; ++i) engine.RunFrame(1.0 / 60);  // a quarter second: inside the exit's half
    EXPECT_TRUE(banner->IsActiveSelf());
    EXPECT_EQ(FindNamed(engine, "LevelEndTitle")->GetComponent<TextLabel>()->GetText(), "Level 3");
    EXPECT_EQ(FindNamed(engine, "LevelEndRelic")->GetComponent<TextLabel>()->GetText(), c.line);
    // The run's time, measured and saved by the level controller; no record came before.
    EXPECT_EQ(FindNamed(engine, "LevelEndRecord")->GetComponent<TextLabel>()->GetText(), "New best: 0.0 s");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "levelBanner"), 1);
    EXPECT_EQ(engine.GetScenes().ActiveSceneName(), "Level3") << "the banner does not hold up or hurry the exit";
  }
}

}  // namespace

namespace {

// Diamonds against the clock: the seconds left float over the character
// from the first catch until the door opens or the clock runs out.
TEST(DiamondTimer, ShowsTheTimeLeftOverTheCharacterWhileTheClockRuns) {
  Engine engine(EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets"});
  engine.GetScenes().LoadScene("Level15");  // its door allows 4 seconds
  engine.RunFrame(1.0 / 60);
  auto* label = FindNamed(engine, "DiamondTimer")->GetComponent<TextLabel>();
  EXPECT_EQ(label->GetText(), "");
  engine.FindObjectOfType<EventDispatcherService>()->DispatchEvent(DiamondItemCatch(nullptr));
  for (int i = 0; i < 60; ++i) engine.RunFrame(1.0 / 60);
  ASSERT_FALSE(label->GetText().empty());
  EXPECT_NEAR(std::stof(label->GetText()), 3.0, 0.11);  // tenths, rounded up
  // Over the character: the label's centre a little above the character's picture.
  const Vec2 at = engine.GetModule<UiModule>().WindowToCanvas(
      Camera::Main(engine)->WorldToScreen(engine.FindWithTag("Player")->GetPosition()));
  const auto r = FindNamed(engine, "DiamondTimer")->GetComponent<RectTransform>()->GetRect();
  EXPECT_NEAR(r.x + r.w / 2, at.x, 1);
  EXPECT_GT(r.y, at.y + 32);
  for (int i = 0; i < 3 * 60 + 5; ++i) engine.RunFrame(1.0 / 60);
  EXPECT_EQ(label->GetText(), "") << "the clock ran out: the diamonds are back and the timer goes";
}

}  // namespace
