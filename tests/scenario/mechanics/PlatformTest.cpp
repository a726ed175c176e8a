#include "MechanicsFixture.hpp"
#include "Systems/PlatformSystem.hpp"
#include "Waypoints/ElevatorSystem.hpp"

using namespace mechanics_test;

namespace {

TEST_F(MechanicsTest, AnElevatorRunsOneLegPerPress) {
  Load(R"({"template": "Elevator", "name": "Elevator", "position": [4, -2.75]})");
  engine::SceneObject& car = Find("Car");
  auto press = [&] {
    Place({1, -2.5});  // the elevator's button sits 3 units to its left
    Frames(3);
    Place({-6, -2.5});
    Frames(3);
  };
  // The car stands on its first waypoint: the first press only ends that leg.
  press();
  Seconds(3);
  EXPECT_NEAR(car.GetPosition().y, -2.75, 0.05);
  press();
  Seconds(1);
  const float midway = car.GetPosition().y;
  EXPECT_GT(midway, -2.5);
  EXPECT_LT(midway, 1.25 - 0.1);
  press();  // during a leg: changes nothing
  Seconds(3);
  EXPECT_NEAR(car.GetPosition().y, 1.25, 0.05);
  Seconds(2);
  EXPECT_NEAR(car.GetPosition().y, 1.25, 0.05);
  press();
  Seconds(3);
  EXPECT_NEAR(car.GetPosition().y, -2.75, 0.05);
}

TEST_F(MechanicsTest, APlatformToggledByItsButtonRidesOutAndBack) {
  Load(R"({"template": "ButtonInterruptor", "name": "Button", "position": [0, -2.9]},
          {"template": "Platform", "name": "Platform", "position": [6, 0]},
          {"name": "Manager", "components": [{"type": "PlatformButtonManager", "interruptorToInteract": "Button",
            "platformToActive": ["Platform"]}]})");
  engine::SceneObject& body = Find("Body");
  Place({0, -2.5});
  Seconds(1);
  EXPECT_NEAR(body.GetPosition().x, 8, 0.1);
  Place({-6, -2.5});  // let go halfway: straight back
  Seconds(1.5);
  EXPECT_NEAR(body.GetPosition().x, 6, 0.05);
  Place({0, -2.5});
  Seconds(3);
  EXPECT_NEAR(body.GetPosition().x, 10, 0.05);  // rests within a step of its end
}

TEST_F(MechanicsTest, RidingAPlatformAndSteppingAcrossTwo) {
  // A travels right from 0 to 4 and ends touching B, which rests at 7.
  Load(R"({"template": "Platform", "name": "A", "position": [0, 0],
           "overrides": {"PlatformSystem": {"isEnable": true}}},
          {"template": "Platform", "name": "B", "position": [7, -0.05]})",
       "[0, 0.75]");
  Frames(10);
  engine::SceneObject& player = Player();
  ASSERT_NE(player.GetParent(), nullptr);
  EXPECT_EQ(player.GetParent()->GetParent()->GetParent()->GetName(), "A");
  const float startX = player.GetPosition().x;
  Seconds(1);
  EXPECT_NEAR(player.GetPosition().x - startX, 2, 0.15);  // carried at the platform's speed
  Seconds(1.5);
  // Walk across onto B: the feet enter B's volume before they leave A's, and
  // that later exit lets go of the character.
  engine->GetInput().SetKey("Right", true);
  for (int i = 0; i < 60 && player.GetPosition().x < 7; ++i) Frames(1);
  engine->GetInput().SetKey("Right", false);
  Frames(20);
  EXPECT_GT(player.GetPosition().x, 6);
  EXPECT_GT(player.GetPosition().y, 0.4);
  EXPECT_EQ(player.GetParent(), nullptr);
}

TEST_F(MechanicsTest, ASpikyWheelCirclesItsWaypoints) {
  Load(R"({"template": "SpikyWheel", "name": "Spiky", "position": [10, 0]})");
  engine::SceneObject& wheel = Find("Wheel");
  // The loop is 10 units at 2 units per second.
  Seconds(1.5);
  EXPECT_NEAR(wheel.GetPosition().x, 13, 0.05);
  EXPECT_NEAR(wheel.GetPosition().y, 0, 0.05);
  Seconds(1);
  EXPECT_NEAR(wheel.GetPosition().y, 2, 0.05);
  Seconds(2.5);
  EXPECT_NEAR(wheel.GetPosition().x, 10, 0.05);
  EXPECT_NEAR(wheel.GetPosition().y, 0, 0.05);
}

}  // namespace
