// The level-select screen: locks, markers and the counter from the saved
// progress, paging with its arrows, and the buttons' own touch handling.
#include <gtest/gtest.h>

#include <climits>

#include "EventSystem/Event/UI/ButtonPressedUIEvent.hpp"
#include "EventSystem/Event/UI/LevelMenu/LevelMenuRangeChange.hpp"
#include "Handlers/ClickButtonLevel.hpp"
#include "Handlers/FadeInTransitionHandler.hpp"
#include "Handlers/LevelButton.hpp"
#include "Handlers/SwitchLevelMenuHandler.hpp"
#include "MenuTestScene.hpp"
#include "Services/DataService.hpp"
#include "Services/EventDispatcherService.hpp"
#include "engine/UI/Button.hpp"
#include "engine/UI/Image.hpp"
#include "engine/UI/RectTransform.hpp"
#include "engine/UI/TextLabel.hpp"

using menus_test::MenuAssets;
using menus_test::MenuRun;

namespace {

// Plays the level-select scene inside an engine run and checks what a player would see. Open
// builds a new run over an empty data directory, stores the progress, loads the scene and hooks
// two listeners to its bus. Input reaches the buttons as touches over several frames, or goes
// straight to the arrow handlers through Page. The listeners collect button names in clicks and
// page numbers in pages, and Open does not empty either list. A level start is followed through
// its fade, which FinishFade ends by hand.
class LevelMenu : public ::testing::Test {
 protected:
  // Prepares the store, then opens the menu and listens to its bus.
  void Open(std::optional<int> levelProgression, const std::string& collectibles = "") {
    // The old run must go first, since it was built over the directory that the next line deletes
    // and replaces.
    run.reset();
    data = std::make_unique<testing_support::TempDir>();
    run = std::make_unique<MenuRun>(assets, *data);
    // Settings are filled before Load so that the menu finds them as it starts. With nullopt the
    // key stays absent instead of being set to 0, which is the state of a new player.
    if (levelProgression) run->engine.GetSettings().SetInt("levelProgression", *levelProgression);
    if (!collectibles.empty()) run->engine.GetSettings().SetString(DataService::COLLECTIBLE_DATA, collectibles);
    run->Load("LevelMenu");
    auto* bus = run->engine.FindObjectOfType<EventDispatcherService>();
    // A fatal assertion needs a void function and leaves only Open, so the calling test would
    // still go on.
    ASSERT_NE(bus, nullptr);
    bus->AddEventListener<ButtonPressedUIEvent>(
        [this](const ButtonPressedUIEvent& e) { clicks.push_back(e.GetButtonObject()->GetName()); });
    bus->AddEventListener<LevelMenuRangeChange>(
        [this](const LevelMenuRangeChange& e) { pages.push_back(e.GetLevelMenuPage()); });
  }
  engine::InputState& Input() { return run->engine.GetInput(); }
  LevelButton* Button(int slot) { return run->Get<LevelButton>("LevelButton" + std::to_string(slot)); }
  std::string Look(int slot) {
    return run->Get<engine::Image>("LevelButton" + std::to_string(slot))->GetSprite().Name();
  }
  std::string Label(int slot) { return run->Get<engine::TextLabel>("Label" + std::to_string(slot))->GetText(); }
  float PanelTop(int slot) { return run->Get<engine::RectTransform>("Panel" + std::to_string(slot))->GetOffsetMax().y; }
  bool Interactable(const char* arrow) { return run->Get<engine::Button>(arrow)->IsInteractable(); }
  // The sign picks which arrow's handler gets the call, and the value is passed on unchanged. This
  // skips the touch path, so it also reaches an arrow that is not interactable.
  void Page(int direction) {
    run->Get<SwitchLevelMenuHandler>(direction < 0 ? "Previous" : "Next")->DispatchSwitchLevelDirection(direction);
  }
  bool FadeStarted() { return run->engine.FindObjectOfType<FadeInTransitionHandler>() != nullptr; }
  // The overlay's animation reaching its end, then the switch itself.
  void FinishFade() {
    // Needs a fade that has already started, because the handler found here is used at once. The
    // two frames afterwards give the scene switch time to happen.
    run->engine.FindObjectOfType<FadeInTransitionHandler>()->DispatchEndTransitionEvent();
    run->Frame(2);
  }

  MenuAssets assets;
  std::unique_ptr<testing_support::TempDir> data;
  std::unique_ptr<MenuRun> run;
  std::vector<std::string> clicks;
  std::vector<int> pages;
};

TEST_F(LevelMenu, LocksFollowTheStoredProgressionOnEveryPage) {
  // An absent progression must behave like 1: the first level is open even with nothing stored.
  // The value 50 covers the other end, where no lock is left on any page.
  const struct {
    std::optional<int> progression;
    int highestOpen;
  } table[] = {{std::nullopt, 1}, {1, 1}, {7, 7}, {50, 50}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.progression ? std::to_string(*row.progression) : "absent");
    Open(row.progression);
    for (int page = 1; page <= 5; ++page) {
      // Open already shows page 1, so only the later pages need a turn.
      if (page > 1) Page(+1);
      for (int slot = 0; slot < 10; ++slot) {
        // Slots count from 0 and levels from 1: page 3, slot 4 gives 2 * 10 + 4 + 1 = 25.
        const int level = (page - 1) * 10 + slot + 1;
        ASSERT_EQ(Button(slot)->GetLevel(), level);
        EXPECT_EQ(Label(slot), std::to_string(level));
        const bool open = level <= row.highestOpen;
        EXPECT_EQ(Button(slot)->IsLock(), !open) << "level " << level;
        EXPECT_EQ(Look(slot), open ? "normal" : "lock") << "level " << level;
      }
    }
  }
}

TEST_F(LevelMenu, ArrowsPageThroughFivePagesAndRefuseTheRest) {
  Open(std::nullopt);
  EXPECT_EQ(Label(0), "1");
  EXPECT_FALSE(Interactable("Previous"));
  EXPECT_TRUE(Interactable("Next"));

  Page(-1);  // before page 1
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(Label(0), "1");

  // Page 2 must run from 2 * 10 - 9 = 11 to 20, and page 5 from 41 to 50. Next goes dead only on
  // arrival at page 5.
  for (int page = 2; page <= 5; ++page) {
    Page(+1);
    EXPECT_EQ(Label(0), std::to_string(page * 10 - 9));
    EXPECT_EQ(Label(9), std::to_string(page * 10));
    EXPECT_TRUE(Interactable("Previous")) << page;
    EXPECT_EQ(Interactable("Next"), page != 5) << page;
  }
  Page(+1);  // past page 5
  // Extreme steps must be refused before they are added to the page: 5 + INT_MAX does not fit in
  // an int. A step of 2 checks that only single steps count.
  for (int direction : {INT_MAX, INT_MIN, 2})
    run->Get<SwitchLevelMenuHandler>("Next")->DispatchSwitchLevelDirection(direction);
  // Refused steps send no range event, so only the four real turns are listed.
  EXPECT_EQ(pages, (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(Label(0), "41");

  Page(-1);
  EXPECT_EQ(Label(0), "31");
  EXPECT_TRUE(Interactable("Next"));
  // Every arrow press clicks, refused or not.
  EXPECT_EQ(clicks.size(), 10u);
  // The ten are one refused step back, four turns, one step past the end, three odd directions and
  // the final step back. The first of them was refused, yet it is recorded.
  EXPECT_EQ(clicks.front(), "Previous");
}

// Unlike Page, this sends a finger through the input state, so the arrow's own hit test and
// release handling take part. Slot 3 on page 2 is level 10 + 3 + 1 = 14.
TEST_F(LevelMenu, ArrowClickedByTouchTurnsThePage) {
  Open(std::nullopt);
  const engine::Vec2 at = run->Center("Next");
  Input().TouchDown(0, at);
  run->Frame();
  Input().TouchUp(0, at);
  run->Frame(2);
  EXPECT_EQ(pages, (std::vector<int>{2}));
  EXPECT_EQ(Label(3), "14");
}

TEST_F(LevelMenu, MarkersAndCounterFollowTheCollectibleRecord) {
  Open(std::nullopt);
  EXPECT_EQ(run->Get<engine::TextLabel>("Counter")->GetText(), "0/50");
  for (int slot = 0; slot < 10; ++slot) EXPECT_FALSE(run->Find("Marker" + std::to_string(slot))->IsActiveSelf());

  auto record = DataService::ConvertStringToDictionnary(DataService::CollectibleDataInit());
  // Entries sit at level - 1. Levels 2 and 9 light slots 1 and 8 on the first page, while level 12
  // lights slot 1 on the second.
  for (int level : {2, 9, 12}) record[level - 1].second = 1;
  Open(12, DataService::ConvertDictionnaryToString(record));
  // The counter covers all pages: it says 3 although only two markers show here.
  EXPECT_EQ(run->Get<engine::TextLabel>("Counter")->GetText(), "3/50");
  for (int slot = 0; slot < 10; ++slot)
    EXPECT_EQ(run->Find("Marker" + std::to_string(slot))->IsActiveSelf(), slot == 1 || slot == 8) << slot;
  Page(+1);
  for (int slot = 0; slot < 10; ++slot)
    EXPECT_EQ(run->Find("Marker" + std::to_string(slot))->IsActiveSelf(), slot == 1) << slot;

  // A record that lists only some levels: the others count as not found and
  // keep their locks.
  Open(std::nullopt, "2:1");
  EXPECT_TRUE(run->Find("Marker1")->IsActiveSelf());
  EXPECT_FALSE(run->Find("Marker2")->IsActiveSelf());
  EXPECT_TRUE(Button(2)->IsLock());
  EXPECT_EQ(run->Get<engine::TextLabel>("Counter")->GetText(), "1/50");
}

TEST_F(LevelMenu, PressAndReleaseClicksOnceAndStartsTheLevelThroughTheFade) {
  Open(7);
  const engine::Vec2 at = run->Center("LevelButton4");
  // Read before the touch, because pressing moves the panel.
  const float restTop = PanelTop(4), height = run->Get<engine::RectTransform>("LevelButton4")->Height();
  Input().TouchDown(0, at);
  run->Frame(3);
  EXPECT_EQ(Look(4), "pressed");
  // Top and bottom offsets are both checked, so a panel that moved only one edge would fail. A
  // button 160 high would give -10 for each.
  EXPECT_FLOAT_EQ(PanelTop(4), -height / 16);
  EXPECT_FLOAT_EQ(run->Get<engine::RectTransform>("Panel4")->GetOffsetMin().y, -height / 16);
  EXPECT_TRUE(clicks.empty()) << "nothing fires while held";
  EXPECT_FALSE(FadeStarted());

  Input().TouchUp(0, at);
  run->Frame(3);
  EXPECT_EQ(clicks, (std::vector<std::string>{"LevelButton4"}));
  ASSERT_TRUE(FadeStarted());
  EXPECT_EQ(run->engine.GetScenes().ActiveSceneName(), "LevelMenu") << "held until the fade ends";
  EXPECT_EQ(Look(4), "normal");
  EXPECT_FLOAT_EQ(PanelTop(4), restTop);

  // Slot 4 on page 1 is level 5, which a progression of 7 leaves open.
  FinishFade();
  EXPECT_EQ(run->engine.GetScenes().ActiveSceneName(), "Level5");
}

TEST_F(LevelMenu, MouseHeldOverAButtonActsAsATouch) {
  Open(std::nullopt);
  const engine::Vec2 at = run->Center("LevelButton0");
  Input().MouseDown(at);
  run->Frame(2);
  EXPECT_EQ(Look(0), "pressed");
  Input().MouseUp(at);
  run->Frame(2);
  EXPECT_EQ(clicks, (std::vector<std::string>{"LevelButton0"}));
  FinishFade();
  EXPECT_EQ(run->engine.GetScenes().ActiveSceneName(), "Level1");
}

// Gestures that must not start a level; each ends with every finger up.
TEST_F(LevelMenu, CancelledAndLockedPressesFireNothing) {
  struct Step {
    int finger;
    enum { Down, Move, Up } what;
    const char* where;  // an element, or "" for empty screen
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
  } table[] = {
      {"slide off, then lift", {{0, Step::Down, "LevelButton0"}, {0, Step::Move, ""}, {0, Step::Up, ""}}},
      {"start outside, slide on, lift",
       {{0, Step::Down, ""}, {0, Step::Move, "LevelButton0"}, {0, Step::Up, "LevelButton0"}}},
      {"lift the button finger while another stays",
       {{0, Step::Down, "LevelButton0"}, {1, Step::Down, ""}, {0, Step::Up, "LevelButton0"}, {1, Step::Up, ""}}},
      {"locked level", {{0, Step::Down, "LevelButton1"}, {0, Step::Up, "LevelButton1"}}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    // Each row gets its own run, so a gesture cannot leave a pressed button or a fade to the next
    // one.
    Open(std::nullopt);
    clicks.clear();
    for (const Step& s : row.steps) {
      // An empty name starts with the terminating zero, which selects the fixed point away from
      // the buttons.
      const engine::Vec2 at = *s.where ? run->Center(s.where) : engine::Vec2{640, 700};
      if (s.what == Step::Down) Input().TouchDown(s.finger, at);
      else if (s.what == Step::Move) Input().TouchMove(s.finger, at);
      else Input().TouchUp(s.finger, at);
      // Frames run after every step, so the buttons see down, move and up as separate states.
      run->Frame(2);
    }
    // Extra frames give a late click or fade the chance to show itself before the checks.
    run->Frame(3);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(FadeStarted());
    EXPECT_EQ(Look(0), "normal");
    EXPECT_FLOAT_EQ(PanelTop(0), 0);
  }
}

TEST_F(LevelMenu, WithTwoFingersThePressFiresWhenBothAreUp) {
  Open(std::nullopt);
  const engine::Vec2 button = run->Center("LevelButton0"), elsewhere{640, 700};
  Input().TouchDown(0, button);
  run->Frame();
  Input().TouchDown(1, elsewhere);
  run->Frame(2);
  // The order of lifting decides the result. Here the button finger is the last one up and the
  // press fires; in the table above it lifts first, and nothing fires.
  Input().TouchUp(1, elsewhere);
  run->Frame(2);
  EXPECT_EQ(Look(0), "pressed") << "the button finger still holds it";
  EXPECT_TRUE(clicks.empty());
  Input().TouchUp(0, button);
  run->Frame(2);
  EXPECT_EQ(clicks, (std::vector<std::string>{"LevelButton0"}));
  EXPECT_TRUE(FadeStarted());
}

// A fixed-level button: locked once at start-up, silent when it fires.
TEST_F(LevelMenu, FixedLevelButtonLocksAtStartAndFiresSilently) {
  // Same order as in Open, written out because this test loads another scene and keeps its own
  // listener.
  run.reset();
  data = std::make_unique<testing_support::TempDir>();
  run = std::make_unique<MenuRun>(assets, *data);
  run->engine.GetSettings().SetInt("levelProgression", 2);
  run->Load("Shortcuts");
  std::vector<std::string> heard;
  run->engine.FindObjectOfType<EventDispatcherService>()->AddEventListener<ButtonPressedUIEvent>(
      [&](const ButtonPressedUIEvent& e) { heard.push_back(e.GetButtonObject()->GetName()); });
  EXPECT_FALSE(run->Get<ButtonClickLevel>("Second")->IsLock());
  EXPECT_TRUE(run->Get<ButtonClickLevel>("Third")->IsLock());
  EXPECT_EQ(run->Get<engine::Image>("Third")->GetSprite().Name(), "lock");

  // The locked button goes first, so a fade it wrongly started could not hide behind the one from
  // the open button.
  for (const char* name : {"Third", "Second"}) {
    const engine::Vec2 at = run->Center(name);
    Input().TouchDown(0, at);
    run->Frame(2);
    Input().TouchUp(0, at);
    run->Frame(2);
  }
  EXPECT_TRUE(heard.empty());
  // Exactly one fade for two presses; Level2 below then shows which button began it.
  ASSERT_EQ(run->engine.FindObjectsOfType<FadeInTransitionHandler>().size(), 1u);
  FinishFade();
  EXPECT_EQ(run->engine.GetScenes().ActiveSceneName(), "Level2");
}

}  // namespace
