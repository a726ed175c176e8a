/*
 * Sends level events into small wired scenes and checks what is saved, when the fade-in appears
 * and which scene follows. A typical test starts a level, sends an event, lets time pass, ends the
 * fade by hand and runs a frame, because the load waits for the fade and not for the clock.
 */
#include <optional>

#include "EventSystem/Event/Collectible/CollectiblePickedUp.hpp"
#include "EventSystem/Event/Controls/MobileControllerExitEvent.hpp"
#include "EventSystem/Event/Level/LevelEndEvent.hpp"
#include "EventSystem/Event/PlayerEvent/PlayerDeath.hpp"
#include "LevelWorld.hpp"
#include "Managers/LevelManager.hpp"
#include "Services/DataService.hpp"

using namespace level_testing;

namespace {

class LevelManagerTest : public LevelWorld {
 protected:
  LevelManagerTest() {
    for (const char* name : {"Level3", "Level4", "Level50"}) assets.Scene(name, WiredScene(LEVEL_CONTROLLER));
    // The places a level can lead to get no level controller: Credit follows Level50, and
    // LevelMenu is reached by leaving.
    assets.Scene("Credit", WiredScene(""));
    assets.Scene("LevelMenu", WiredScene(""));
  }
  // Looked up anew at each call, since a reload puts another controller in place.
  LevelManager* Controller() { return engine->FindObjectOfType<LevelManager>(); }
  bool CollectibleSaved(int level) { return engine->FindObjectOfType<DataService>()->HasCollectibleByLevel(level); }
};

TEST_F(LevelManagerTest, LevelNumbersComeFromTheSceneName) {
  EXPECT_EQ(LevelManager::LevelNumberOf("Level7"), 7);
  EXPECT_EQ(LevelManager::LevelNumberOf("Level50"), 50);
  EXPECT_EQ(LevelManager::GetNextLevel("Level7"), "Level8");
  EXPECT_EQ(LevelManager::GetNextLevel("Level49"), "Level50");
  // In turn: letters for a number, no number, another prefix, and a number with a tail, which must
  // not pass as 3.
  for (const char* notALevel : {"LevelMenu", "Level", "Credit", "Level3b"})
    EXPECT_THROW(LevelManager::LevelNumberOf(notALevel), std::invalid_argument) << notALevel;
}

TEST_F(LevelManagerTest, TheExitRaisesProgressionAtOnceAndOpensTheNextLevelAfterTheFade) {
  struct Case {
    const char* level;
    std::optional<int> stored;
    // Checked apart from the value: with 4 stored and 4 expected, the value alone cannot show
    // whether a write took place.
    bool written;
    int after;
    const char* next;
  };
  // The exit raises progression to the next level's number, 3 + 1 = 4 for Level3. Level50 has no
  // next level, so a stored 12 stays 12.
  const Case cases[] = {
      {"Level3", std::nullopt, true, 4, "Level4"},
      {"Level3", 10, false, 10, "Level4"},  // a higher value is left alone
      {"Level3", 4, true, 4, "Level4"},     // the same value is written again
      {"Level50", 12, false, 12, "Credit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " stored " + (c.stored ? std::to_string(*c.stored) : "none"));
    Start(c.level);
    if (c.stored) engine->GetSettings().SetInt("levelProgression", *c.stored);
    // Forgets the writes of the set-up, so that the counts below belong to the exit alone.
    writes.clear();
    HearSfx();
    Send(LevelEndEvent());
    EXPECT_EQ(heard, std::vector<std::string>{"endDoor"});
    EXPECT_EQ(Writes("levelProgression"), c.written ? 1 : 0);
    EXPECT_EQ(engine->GetSettings().GetInt("levelProgression", 1), c.after);
    Seconds(0.45);
    EXPECT_EQ(CountNamed("FadeIn"), 0) << "nothing happens before half a second";
    // 0.45 + 0.05 reaches the half second.
    Seconds(0.05);
    EXPECT_EQ(CountNamed("FadeIn"), 1);
    EXPECT_EQ(Writes("levelProgression"), c.written ? 1 : 0) << "written once, at the exit";
    Seconds(2);
    EXPECT_EQ(SceneName(), c.level) << "the load waits for the end of the fade-in";
    EndFadeIn();
    Frames(1);
    EXPECT_EQ(SceneName(), c.next);
  }
}

TEST_F(LevelManagerTest, TheCollectibleIsSavedAtTheExitOnlyIfTakenDuringThisVisit) {
  for (bool taken : {false, true}) {
    // Level50 is here because its exit raises no progression, yet must still save the collectible.
    for (const char* level : {"Level3", "Level50"}) {
      SCOPED_TRACE(std::string(level) + (taken ? " taken" : " not taken"));
      Start(level);
      if (taken) Send(CollectiblePickedUp());
      Send(LevelEndEvent());
      EXPECT_EQ(CollectibleSaved(LevelManager::LevelNumberOf(level)), taken);
    }
  }
}

TEST_F(LevelManagerTest, ADeathReloadsTheSameLevelFreshAndForgetsTheCollectible) {
  Start("Level3");
  // Kept only to compare addresses: the scene has the same name after the reload, so a different
  // controller is what shows a new visit.
  LevelManager* before = Controller();
  Send(CollectiblePickedUp());
  Send(PlayerDeathEvent());
  Seconds(0.2);
  EXPECT_EQ(CountNamed("FadeIn"), 0) << "a death waits a quarter of a second";
  Seconds(0.05);
  EXPECT_EQ(CountNamed("FadeIn"), 1);
  EndFadeIn();
  Frames(2);
  EXPECT_EQ(SceneName(), "Level3");
  ASSERT_NE(Controller(), nullptr);
  EXPECT_NE(Controller(), before);
  // The new visit starts out of the dark, on its own camera.
  engine::SceneObject* overlay = Named("FadeOut");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->GetParent(), Named("Main Camera"));
  // Nothing was picked up in this second visit, so a saved collectible could only come from the
  // first.
  Send(LevelEndEvent());
  EXPECT_FALSE(CollectibleSaved(3)) << "the collectible of the visit that ended in a death is not kept";
}

TEST_F(LevelManagerTest, ReleasingLeaveGoesToTheLevelMenuAtOnceOtherControlsDoNothing) {
  Start("Level3");
  // The control's name is matched exactly: "Leave" with a capital does nothing.
  for (const char* other : {"left", "jump", "Leave", "teleporter"}) Send(MobileControllerExitEvent(other));
  Frames(1);
  EXPECT_EQ(CountNamed("FadeIn"), 0);
  Send(MobileControllerExitEvent("leave"));
  // No frame has run since the event, so the fade-in is made while the event is being handled.
  EXPECT_EQ(CountNamed("FadeIn"), 1);
  Send(MobileControllerExitEvent("leave"));
  EXPECT_EQ(CountNamed("FadeIn"), 1) << "a second request is ignored";
  EndFadeIn();
  Frames(1);
  EXPECT_EQ(SceneName(), "LevelMenu");
}

TEST_F(LevelManagerTest, TheFirstRequestOfAVisitDecidesWhereItGoes) {
  struct Case {
    const char* name;
    IEvent* after;  // sent within the half second after the exit
    const char* next;
  };
  // The table holds pointers to these two events, so they are declared outside it and outlive the
  // loop.
  PlayerDeathEvent death;
  MobileControllerExitEvent leave("leave");
  // A death leaves the pending exit to Level4 as it is. Leaving asks for its scene at once, ahead
  // of the exit, whose own request is still waiting out its half second.
  const Case cases[] = {{"killed after the exit", &death, "Level4"}, {"leave after the exit", &leave, "LevelMenu"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start("Level3");
    Send(LevelEndEvent());
    Seconds(0.2);
    Send(*c.after);
    // Long enough for both the exit's half second and a death's quarter to run out, so a second
    // fade-in would show in the count.
    Seconds(1);
    EXPECT_EQ(CountNamed("FadeIn"), 1);
    EXPECT_EQ(engine->GetSettings().GetInt("levelProgression"), 4) << "progress is kept whichever way the visit ends";
    EndFadeIn();
    Frames(1);
    EXPECT_EQ(SceneName(), c.next);
  }
}

TEST_F(LevelManagerTest, TheHalfSecondStandsStillWhileTheGameIsPaused) {
  Start("Level3");
  Send(PlayerDeathEvent());
  // The wait runs on scaled time: three seconds at scale 0 add nothing to it, and the half second
  // after resuming more than covers a death's quarter.
  engine->GetTime().SetTimeScale(0);
  Seconds(3);
  EXPECT_EQ(CountNamed("FadeIn"), 0);
  engine->GetTime().SetTimeScale(1);
  Seconds(0.5);
  EXPECT_EQ(CountNamed("FadeIn"), 1);
}

}  // namespace
