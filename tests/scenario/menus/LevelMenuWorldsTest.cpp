// The real level select: finished levels carry a tick (and an empty marker
// while their relic is still hidden), and each page shows its world's name
// and backdrop with its own dot lit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Handlers/SwitchLevelMenuHandler.hpp"
#include "Services/DataService.hpp"
#include "FindNamed.hpp"
#include "ScriptedRun.hpp"
#include "engine/Engine.hpp"
#include "engine/UI/Image.hpp"
#include "engine/UI/TextLabel.hpp"

using namespace engine;
using testing_support::FindNamed;

namespace {

// Loads the shipped level select with prepared progress and checks the elements it switches on and
// off. The first part compares the ticks and both relic markers of page 1 with the stored record.
// The second walks through all five pages with the next arrow's handler, running a frame after
// each turn before it reads the world name, backdrops and dots.
TEST(LevelMenuWorlds, FinishedLevelsAreTickedAndEveryPageIsItsWorld) {
  Engine engine(EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets"});
  // Levels 1 to 6 finished (7 unlocked), the relics of 2 and 5 found.
  auto record = DataService::ConvertStringToDictionnary(DataService::CollectibleDataInit());
  for (int level : {2, 5}) record[level - 1].second = 1;
  // Progression names the highest open level, so 7 means that 1 to 6 are finished.
  engine.GetSettings().SetInt("levelProgression", 7);
  engine.GetSettings().SetString(DataService::COLLECTIBLE_DATA, DataService::ConvertDictionnaryToString(record));
  engine.GetScenes().LoadScene("LevelMenu");
  engine.RunFrame(1.0 / 60);
  for (int slot = 1; slot <= 10; ++slot) {
    SCOPED_TRACE("level " + std::to_string(slot));
    // On page 1 the slot number is the level number. Levels 1, 3, 4 and 6 show the empty marker, 2
    // and 5 the found one, and 7 to 10 neither.
    const bool finished = slot <= 6, found = slot == 2 || slot == 5;
    EXPECT_EQ(FindNamed(engine, "Finished" + std::to_string(slot))->IsActiveSelf(), finished);
    EXPECT_EQ(FindNamed(engine, "Collectible" + std::to_string(slot))->IsActiveSelf(), found);
    EXPECT_EQ(FindNamed(engine, "CollectibleMissing" + std::to_string(slot))->IsActiveSelf(), finished && !found);
  }
  const char* worlds[] = {"World 1: Meadow", "World 2: Caves", "World 3: Ice", "World 4: Factory", "World 5: Sky"};
  for (int page = 1; page <= 5; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    if (page > 1)
      FindNamed(engine, "NextLevels")->GetComponent<SwitchLevelMenuHandler>()->DispatchSwitchLevelDirection(1);
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(FindNamed(engine, "WorldName")->GetComponent<TextLabel>()->GetText(), worlds[page - 1]);
    // All five are checked on each page, so a backdrop or dot left on from the page before is
    // caught.
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(FindNamed(engine, "WorldBackdrop" + std::to_string(i))->IsActiveSelf(), i == page);
      EXPECT_EQ(FindNamed(engine, "PageDot" + std::to_string(i))->GetComponent<Image>()->GetSprite().Name(),
                i == page ? "ui_dot_on" : "ui_dot_off");
    }
    // The same ten elements serve every page, so the tick of level 1 has to go out when its slot
    // stands for level 11.
    if (page == 2) {
      EXPECT_FALSE(FindNamed(engine, "Finished1")->IsActiveSelf()) << "level 11 is not finished";
    }
  }
}

}  // namespace

namespace {

// A tap on a locked level says so: the refusal sound and a shake that settles
// back where the button stood; nothing loads.
TEST(LockedLevel, ATapIsRefusedWithASoundAndAShake) {
  testing_support::TempDir data;
  const auto t = testing_support::PlayScript("LevelMenu", 80, "@30 tap LevelButton2\n", data.Path());
  int refused = 0;
  for (const auto& s : t.Of("sfx")) refused += s["name"] == "refused";
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(t.Of("scene").size(), 1u);
  std::vector<double> xs;  // the button's left edge, frame by frame
  for (const auto& l : t.Of("ui"))
    for (const auto& e : l["elements"])
      if (e["name"] == "LevelButton2") xs.push_back(e["rect"][0].get<double>());
  ASSERT_GT(xs.size(), 2u);
  EXPECT_GT(*std::max_element(xs.begin(), xs.end()) - *std::min_element(xs.begin(), xs.end()), 4) << "it shook";
  EXPECT_EQ(xs.back(), xs.front()) << "and came to rest where it was";
}

}  // namespace

namespace {

std::string LabelAt(const testing_support::Trace& t, long frame, const std::string& name) {
  std::string text;
  for (const auto& l : t.Of("ui")) {
    if (l["frame"] > frame) break;
    for (const auto& e : l["elements"])
      if (e["name"] == name && e.contains("text")) text = e["text"];
  }
  return text;
}

// A sideways sweep turns the page, even one that starts on a level; a short or
// upright stroke does not.
TEST(LevelMenuSwipe, ASidewaysSweepTurnsThePage) {
  testing_support::TempDir data;
  const auto t = testing_support::PlayScript("LevelMenu", 100,
                                             "@20 touch 0 down 0.203 0.368\n@23 touch 0 move 0.1 0.37\n"
                                             "@26 touch 0 up 0.05 0.38\n"  // from level 1, right to left
                                             "@40 touch 0 down 0.5 0.3\n@43 touch 0 up 0.5 0.9\n"   // upright
                                             "@60 touch 0 down 0.5 0.5\n@63 touch 0 up 0.55 0.5\n"  // short
                                             "@80 touch 0 down 0.2 0.5\n@83 touch 0 up 0.8 0.5\n",  // back
                                             data.Path());
  EXPECT_EQ(LabelAt(t, 25, "LevelLabel1"), "1");
  EXPECT_EQ(LabelAt(t, 30, "LevelLabel1"), "11");
  EXPECT_EQ(LabelAt(t, 79, "LevelLabel1"), "11");
  EXPECT_EQ(LabelAt(t, 99, "LevelLabel1"), "1");
  EXPECT_EQ(t.Of("scene").size(), 1u) << "the sweep from level 1 did not start it";
}

}  // namespace
