/*
 * Checks buttons and what they drive: press and release counts, sliding doors, and blocks that
 * flip on a timer or at a button. Each test loads its objects as a scene, moves the character on
 * or off a button with Place or lets time pass, and then reads component state, pictures and
 * sounds. Some frames must run after each Place before the effect can be read.
 */
#include <set>
#include <string>

#include "Handlers/SwitchBlockStable.hpp"
#include "Items/Doors/ElevatorDoor.hpp"
#include "MechanicsFixture.hpp"
#include "engine/Physics/Collider.hpp"
#include "engine/Render/SpriteRenderer.hpp"

using namespace mechanics_test;

namespace {

TEST_F(MechanicsTest, CharacterAndBoxOnOneButtonPressAndReleaseOnce) {
  for (const char* button : {"ButtonInterruptor", "ButtonInterruptorV2", "SimpleButton"}) {
    SCOPED_TRACE(button);
    // The counters and sounds belong to the fixture and would otherwise carry over from the button
    // tested before.
    presses = releases = 0;
    sounds.clear();
    Load(std::string(R"({"template": ")") + button + R"(", "name": "Button", "position": [0, -2.9]},
                        {"template": "Box", "name": "Box", "position": [5, -2.5]})");
    engine::SceneObject& box = Find("Box");
    Place({0, -2.5});
    Frames(3);
    EXPECT_EQ(presses, 1);
    box.SetPosition({0.3f, -2.5f});  // the box lands beside the character, on the button
    Frames(3);
    // The character leaves while the box stays, so a button that released on any exit would fail
    // here. The release may come only when the last body is gone.
    Place({-6, -2.5});
    Frames(3);
    EXPECT_EQ(releases, 0) << "the box still holds it";
    box.SetPosition({5, -2.5});
    Frames(3);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    if (std::string(button) == "SimpleButton") {
      EXPECT_EQ(sounds["buttonPressed"], 1);
      EXPECT_EQ(sounds["buttonReleased"], 1);
      EXPECT_EQ(Find("Display").GetComponent<engine::SpriteRenderer>()->GetSprite().Name(), "mech_pad_up");
    }
  }
}

TEST_F(MechanicsTest, ReleasingMidRiseSendsTheDoorBackAtOnce) {
  Load(R"({"template": "SimpleButton", "name": "Button", "position": [0, -2.9]},
          {"template": "SlidingDoor", "name": "Door", "position": [6, -1]},
          {"name": "Manager", "components": [{"type": "SimpleButtonDoorManager",
            "interruptorToInteract": "Button", "doorToActive": "Door"}]})");
  engine::SceneObject& panel = Find("Panel");
  const float closedY = panel.GetPosition().y;
  Place({0, -2.5});
  // Long enough to be well under way but short of the top, so the release below catches the panel
  // while it is still rising.
  Seconds(0.4);
  EXPECT_TRUE(Find("Door").GetComponent<ElevatorDoor>()->IsOpen());
  const float risen = panel.GetPosition().y;
  EXPECT_GT(risen, closedY + 0.5f);
  Place({-6, -2.5});
  // Two frames are enough to see the panel lower than before; a door that first finished its rise
  // would be higher.
  Frames(2);
  EXPECT_LT(panel.GetPosition().y, risen);
  Seconds(2);
  EXPECT_NEAR(panel.GetPosition().y, closedY, 0.06);
  // Held long enough, it rests 1.8 above the frame.
  Place({0, -2.5});
  Seconds(2);
  // The door stands at y -1, so the panel comes to rest near 0.8.
  EXPECT_NEAR(panel.GetPosition().y, Find("Door").GetPosition().y + 1.8f, 0.06);
}

TEST_F(MechanicsTest, LevelOneDoorsSwapWhileTheButtonIsHeld) {
  Load(R"({"template": "ButtonInterruptor", "name": "Button", "position": [0, -2.9]},
          {"template": "SlidingDoor", "name": "Left", "position": [5, -1]},
          {"template": "SlidingDoor", "name": "Right", "position": [8, -1],
           "overrides": {"ElevatorDoor": {"isOpen": true}}},
          {"name": "Manager", "components": [{"type": "Level1Manager", "interruptorToInteract": "Button",
            "leftDoor": "Left", "rightDoor": "Right"}]})");
  // Reads the door's state and not the panel's height. The state changes as soon as the door is
  // told to move, so three frames are enough.
  auto open = [&](const char* door) { return Find(door).GetComponent<ElevatorDoor>()->IsOpen(); };
  Place({0, -2.5});
  Frames(3);
  EXPECT_TRUE(open("Left"));
  EXPECT_FALSE(open("Right"));
  Place({-6, -2.5});
  Frames(3);
  EXPECT_FALSE(open("Left"));
  EXPECT_TRUE(open("Right"));
}

// The checks fall at 1.9, 2.1 and 4.1 s, on either side of the flip at 2 s and just after the one
// at 4 s. "Open" starts with its collider off, so the two blocks are always opposite.
TEST_F(MechanicsTest, TimedBlocksAlternateEveryTwoSeconds) {
  Load(R"({"name": "Blocks", "components": [{"type": "SwitchBlockManager", "switchBlockContainer": "Blocks"}],
           "children": [{"template": "SwitchBlockTimed", "name": "Solid", "position": [4, 0]},
                        {"template": "SwitchBlockTimed", "name": "Open", "position": [5, 0],
                         "overrides": {"BoxCollider": {"enabled": false}}}]},
          {"template": "SwitchBlockTimed", "name": "Elsewhere", "position": [7, 0]})");
  auto solid = [&](const char* block) { return Find(block).GetComponent<engine::Collider>()->IsEnabled(); };
  Seconds(1.9);
  EXPECT_TRUE(solid("Solid"));
  EXPECT_FALSE(solid("Open"));
  Seconds(0.2);
  EXPECT_FALSE(solid("Solid"));
  EXPECT_TRUE(solid("Open"));
  EXPECT_TRUE(solid("Elsewhere")) << "outside the container";
  EXPECT_EQ(Find("Open").GetComponent<engine::SpriteRenderer>()->GetSprite().Name(), "mech_switch_on");
  Seconds(2);
  EXPECT_TRUE(solid("Solid"));
}

// Blocks about to flip blink between their own look and a see-through solid
// block, with one tick, for the last half second; only the pictures change
// before the flip.
TEST_F(MechanicsTest, TimedBlocksBlinkAndTickBeforeTheyFlip) {
  Load(R"({"name": "Blocks", "components": [{"type": "SwitchBlockManager", "switchBlockContainer": "Blocks"}],
           "children": [{"template": "SwitchBlockTimed", "name": "Solid", "position": [4, 0]},
                        {"template": "SwitchBlockTimed", "name": "Open", "position": [5, 0],
                         "overrides": {"BoxCollider": {"enabled": false}, "SpriteRenderer": {"sprite": "mech_switch_off"}}}]})");
  // The picture, and "see-through" when it is drawn so.
  auto look = [&](const char* block) {
    auto* r = Find(block).GetComponent<engine::SpriteRenderer>();
    return r->GetSprite().Name() + (r->GetColor().a < 1 ? " see-through" : "");
  };
  auto solid = [&](const char* block) { return Find(block).GetComponent<engine::Collider>()->IsEnabled(); };
  const std::string on = "mech_switch_on", off = "mech_switch_off", ghost = "mech_switch_on see-through";
  for (int cycle = 0; cycle < 2; ++cycle) {
    SCOPED_TRACE(cycle);
    const bool was = cycle == 0;        // "Solid" is solid in the first cycle, open in the second
    // Both cycles are first checked at 1.45 s, just before the warning begins at 1.5 s: the second
    // has already used 0.1 s, and 0.1 + 1.35 gives the same point.
    Seconds(cycle == 0 ? 1.45 : 1.35);  // the second cycle starts 0.1 s after the flip
    EXPECT_EQ(look("Solid"), was ? on : off) << "no blink before the last half second";
    // The cycle number is also the count of ticks so far: none before the first warning, one
    // before the second.
    EXPECT_EQ(sounds["switchTick"], cycle);
    std::set<std::string> solidLooks, openLooks;
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      // Leaves before the looks are recorded, so the pictures after the flip stay out of the sets.
      if (solid("Solid") != was) break;  // the flip
      solidLooks.insert(look("Solid"));
      openLooks.insert(look("Open"));
      EXPECT_NE(solid("Open"), was) << "the open block stays open while it blinks";
    }
    // Comparing whole sets demands that both looks were seen and no third one. The two blocks
    // share the same see-through picture whatever their own state.
    EXPECT_EQ(solidLooks, (std::set<std::string>{was ? on : off, ghost}));
    EXPECT_EQ(openLooks, (std::set<std::string>{was ? off : on, ghost}));
    EXPECT_EQ(sounds["switchTick"], cycle + 1) << "one tick a warning";
    Seconds(0.1);
    EXPECT_EQ(solid("Solid"), !was);
    EXPECT_EQ(look("Solid"), was ? off : on) << "the blink ends on the new look";
    EXPECT_EQ(look("Open"), was ? on : off);
  }
}

TEST_F(MechanicsTest, TimedBlocksWithoutAContainerAreEveryBlockOfTheScene) {
  Load(R"({"name": "Manager", "components": [{"type": "SwitchBlockManager"}]},
          {"name": "Blocks", "children": [{"template": "SwitchBlockTimed", "name": "Nested", "position": [4, 0]}]},
          {"template": "SwitchBlockTimed", "name": "Loose", "position": [7, 0]})");
  auto solid = [&](const char* block) { return Find(block).GetComponent<engine::Collider>()->IsEnabled(); };
  // Just past the first flip. Both blocks start solid, so both must be open now, whether they lie
  // under another object or at the top of the scene.
  Seconds(2.1);
  EXPECT_FALSE(solid("Nested"));
  EXPECT_FALSE(solid("Loose"));
}

TEST_F(MechanicsTest, EveryEntryOnASwitchButtonFlipsTheStableBlocks) {
  Load(R"({"template": "SwitchBlockButton", "name": "Button", "position": [0, -2.9]},
          {"template": "SwitchBlockStable", "name": "Block", "position": [6, 0]})");
  auto& block = *Find("Block").GetComponent<SwitchBlockStable>();
  // The block starts enabled and flips once per entry. If stepping off flipped it too, it would be
  // enabled again before the second entry, which would then give false where true is expected.
  for (bool expected : {false, true, false}) {
    Place({0, -2.5});
    Frames(3);
    EXPECT_EQ(block.IsEnable(), expected);
    // The collider must agree with the component's own state, since it is what makes the block
    // solid.
    EXPECT_EQ(Find("Block").GetComponent<engine::Collider>()->IsEnabled(), expected);
    Place({-6, -2.5});
    Frames(3);
  }
}

}  // namespace
