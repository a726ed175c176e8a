/*
 * Covers what happens when the character touches pick-ups: diamonds that count towards a timed
 * door, and a collectible that vanishes for good. A catch hides the diamond, raises the door's
 * count and changes its counter picture. Three catches within the limit open the door; otherwise
 * the count returns to zero and the diamonds reappear. The tests let frames pass and then read
 * door state, sprite names and sound counts.
 */
#include "EventSystem/Event/Collectible/CollectiblePickedUp.hpp"
#include "Items/DiamondItem.hpp"
#include "Items/Doors/DiamondDoor/DiamondDoor.hpp"
#include "MechanicsFixture.hpp"
#include "engine/Animation/Animator.hpp"
#include "engine/Render/SpriteRenderer.hpp"

using namespace mechanics_test;

namespace {

// Three diamonds in a row and a door with a 5 s limit.
const std::string DIAMONDS = R"({"template": "Diamond", "name": "D1", "position": [0, -2.5]},
  {"template": "Diamond", "name": "D2", "position": [3, -2.5]},
  {"template": "Diamond", "name": "D3", "position": [6, -2.5]},
  {"template": "DiamondDoor", "name": "Door", "position": [12, -2]})";

class DiamondTest : public MechanicsTest {
 protected:
  // Visits the diamond for two frames and leaves for two, so a repeated call makes a new contact;
  // one call costs 4 frames, about 0.07 s of the limit.
  void Catch(const std::string& diamond) {
    const engine::Vec3 at = Find(diamond).GetPosition();
    Place({at.x, -2.5});
    Frames(2);
    Place({-8, -2.5});  // away from every diamond again
    Frames(2);
  }
  DiamondDoor& Door() { return *Find("Door").GetComponentInChildren<DiamondDoor>(); }
  bool Shown(const std::string& diamond) { return Find(diamond).GetComponent<engine::SpriteRenderer>()->IsEnabled(); }
  std::string CounterPicture() {
    return Find("Door").GetComponentInChildren<engine::SpriteRenderer>()->GetSprite().Name();
  }
};

TEST_F(DiamondTest, ThreeCatchesWithinTheLimitOpenTheDoorOnce) {
  Load(DIAMONDS);
  Catch("D1");
  EXPECT_EQ(CounterPicture(), "mech_gem_door_1");
  EXPECT_FALSE(Shown("D1"));
  Catch("D1");  // hidden: does not count again
  EXPECT_EQ(Door().GetDiamondCount(), 1);
  Catch("D2");
  Catch("D3");
  EXPECT_EQ(CounterPicture(), "mech_gem_door_3");
  EXPECT_TRUE(Door().IsDoorOpen());
  EXPECT_EQ(sounds["diamondDoor"], 3);
  EXPECT_EQ(sounds["diamondDoorSuccess"], 1);
  // Well past the 5 s limit, so a clock still running after the door opened would have played the
  // fail sound.
  Seconds(8);
  EXPECT_EQ(sounds["diamondDoorFail"], 0);
  EXPECT_EQ(Door().GetDiamondCount(), 3);
  // The opening animation ran to its end and reported it.
  EXPECT_EQ(Find("Door").GetComponentInChildren<engine::Animator>()->GetCurrentStateName(), "Open");
  EXPECT_EQ(sounds["diamondDoorOpen"], 1);
  EXPECT_GT(Find("Door").GetComponentInChildren<DiamondDoor>()->GetSceneObject().GetPosition().y, 0);
}

TEST_F(DiamondTest, TheLimitRunsFromTheFirstCatchAndBringsEveryDiamondBack) {
  Load(DIAMONDS);
  Catch("D1");
  Seconds(4);
  Catch("D2");
  Seconds(0.8);  // 4.9 s since the first catch
  EXPECT_EQ(sounds["diamondDoorFail"], 0);
  // 12 more frames bring the time since D1 to about 5.1 s. Only about 1.1 s have passed since D2,
  // so a limit restarted by each catch would not have ended yet.
  Seconds(0.2);
  EXPECT_EQ(sounds["diamondDoorFail"], 1);
  EXPECT_EQ(Door().GetDiamondCount(), 0);
  EXPECT_EQ(CounterPicture(), "mech_gem_door_0");
  EXPECT_TRUE(Shown("D1"));
  EXPECT_TRUE(Shown("D2"));
  // Catchable again, and the clock is idle until the next first catch.
  Seconds(6);
  EXPECT_EQ(sounds["diamondDoorFail"], 1);
  Catch("D1");
  EXPECT_EQ(Door().GetDiamondCount(), 1);
  EXPECT_FALSE(Door().IsDoorOpen());
}

TEST_F(MechanicsTest, TheCollectibleGoesOnceWithItsSoundAndBurst) {
  Load(R"({"template": "Collectible", "name": "Collectible", "position": [0, -2.5]})");
  int picked = 0;
  // Registered after Load, because the bus belongs to the loaded scene.
  engine->FindObjectOfType<EventDispatcherService>()->AddEventListener<CollectiblePickedUp>(
      [&](const CollectiblePickedUp&) { ++picked; });
  Place({0, -2.5});
  Frames(3);
  EXPECT_EQ(picked, 1);
  EXPECT_EQ(sounds["diamond"], 1);
  EXPECT_FALSE(Exists("Collectible"));
  EXPECT_TRUE(Exists("CollectibleFragment"));
}

}  // namespace
