/*
 * Runs towers, bullets, a breakable block, a trampoline, an orb and a bubble generator in small
 * scenes and checks them after measured times. Each test loads its objects, spawns bullets or
 * moves the character, lets frames or seconds pass, and then reads positions, velocities, sound
 * counts or which objects still exist. The waits follow from distance and speed, so a changed
 * position or speed means working out the wait again.
 */
#include "Handlers/BreakableBlockHandler.hpp"
#include "Items/Trampoline/Trampoline.hpp"
#include "MechanicsFixture.hpp"
#include "engine/Physics/Rigidbody.hpp"
#include "engine/Render/ParticleSystem.hpp"
#include "engine/Render/SpriteRenderer.hpp"

using namespace mechanics_test;

namespace {

// Leaves out bullets that are already scheduled to go but still found by their tag, so a spent
// bullet counts as gone. The pointers are raw: take a new list after time has passed, as the tests
// do.
std::vector<engine::SceneObject*> Bullets(engine::Engine& e) {
  std::vector<engine::SceneObject*> out;
  for (auto* b : e.FindAllWithTag("Bullet"))
    if (!b->IsDestroyScheduled()) out.push_back(b);
  return out;
}

TEST_F(MechanicsTest, TowersFireEverySecond) {
  Load(R"({"template": "TopBulletTower", "name": "Top", "position": [0, 8]},
          {"template": "LeftBulletTower", "name": "Left", "position": [20, 3]})");
  // The two waits bracket the first shot: nothing at 0.95 s, one bullet from each tower by 1.05 s.
  Seconds(0.95);
  EXPECT_TRUE(Bullets(*engine).empty());
  Seconds(0.1);
  auto bullets = Bullets(*engine);
  ASSERT_EQ(bullets.size(), 2u);
  for (auto* b : bullets) {
    const engine::Vec2 v = b->GetComponent<engine::Rigidbody>()->GetVelocity();
    // The towers stand at x 0 and 20, so x = 10 tells their bullets apart; the left-flying one has
    // moved only about 5 * 0.05 = 0.25 units so far.
    if (b->GetPosition().x < 10) EXPECT_EQ(v, engine::Vec2(0, -4));
    else EXPECT_EQ(v, engine::Vec2(-5, 0));
  }
  Seconds(2);
  // Six fired by 3 s; the top tower's first reached the floor (7 units at 4 per second) only later.
  EXPECT_EQ(Bullets(*engine).size(), 6u);
}

TEST_F(MechanicsTest, ABulletEndsOnGroundWithItsBurst) {
  Load("");
  engine::SceneObject* bullet = engine->Spawn("Bullet", {0, -1, 0});
  bullet->GetComponent<engine::Rigidbody>()->SetVelocity({0, -4});
  Seconds(0.6);
  EXPECT_TRUE(Bullets(*engine).empty());
  EXPECT_TRUE(Exists("BulletDestroyEffect"));
}

TEST_F(MechanicsTest, ABlockShowsItsDamageAndBreaksAtItsLastBullet) {
  Load(R"({"template": "BreakableBlock", "name": "Block", "position": [0, 2]})");
  auto fire = [&] {
    // From x = 3 at 6 units a second, 0.6 s covers 3.6 units, more than the way to the block's
    // centre, so each call returns with its hit already counted.
    engine->Spawn("Bullet", {3, 2, 0})->GetComponent<engine::Rigidbody>()->SetVelocity({-6, 0});
    Seconds(0.6);
  };
  fire();
  EXPECT_EQ(Find("Block").GetComponent<engine::SpriteRenderer>()->GetSprite().Name(), "mech_crumble_1");
  EXPECT_TRUE(Bullets(*engine).empty()) << "every bullet that touches it is consumed";
  fire();
  EXPECT_EQ(Find("Block").GetComponent<engine::SpriteRenderer>()->GetSprite().Name(), "mech_crumble_2");
  fire();
  EXPECT_FALSE(Exists("Block"));
  // Its particles stay behind, playing.
  engine::SceneObject& particles = Find("BreakParticles");
  EXPECT_EQ(particles.GetParent(), nullptr);
  EXPECT_TRUE(particles.GetComponent<engine::ParticleSystem>()->IsAlive());
}

TEST_F(MechanicsTest, TwoBulletsInOneStepBothCount) {
  Load(R"({"template": "BreakableBlock", "name": "Block", "position": [0, 2]})");
  // The same x and speed, at heights 0.4 apart, bring both to the block's side together. Counting
  // one contact per step would leave the counter at 1.
  for (float y : {1.8f, 2.2f})
    engine->Spawn("Bullet", {0.7f, y, 0})->GetComponent<engine::Rigidbody>()->SetVelocity({-6, 0});
  Seconds(0.3);
  EXPECT_EQ(Find("Block").GetComponent<BreakableBlockHandler>()->GetBreakCounter(), 2);
}

TEST_F(MechanicsTest, ATrampolineThrowsOnceAndIgnoresTheReload) {
  Load(R"({"template": "Trampoline", "name": "Trampoline", "position": [0, -2.8]})");
  engine::Rigidbody& body = *Player().GetComponent<engine::Rigidbody>();
  Place({0, -2.5});
  Frames(3);
  EXPECT_EQ(sounds["trampoline"], 1);
  EXPECT_GT(body.GetVelocity().y, 10);
  EXPECT_FALSE(Find("Trampoline").GetComponent<Trampoline>()->CanUseTrampoline());
  // Back on it within the half second, falling: not thrown again.
  Seconds(0.1);
  Place({0, -2.5});
  // With a downward speed set by hand, the sign of the velocity tells whether a second throw
  // happened; speed left from the first throw would blur that.
  body.SetVelocity({0, -3});
  Frames(3);
  EXPECT_EQ(sounds["trampoline"], 1);
  EXPECT_LE(body.GetVelocity().y, 0);
  Seconds(0.5);
  EXPECT_TRUE(Find("Trampoline").GetComponent<Trampoline>()->CanUseTrampoline());
  // Stepping off first makes the next placement a new contact, now that the trampoline has
  // reloaded.
  Place({-6, -2.5});
  Frames(3);
  Place({0, -2.5});
  Frames(3);
  EXPECT_EQ(sounds["trampoline"], 2);
}

TEST_F(MechanicsTest, AnOrbPressesDownAndSendsWavesThatSinkAndGo) {
  Load(R"({"template": "RepulsorOrb", "name": "Orb", "position": [0, 3]})", "[-6, 3]");
  engine::SceneObject& player = Player();
  Seconds(1.6);
  ASSERT_TRUE(Exists("RepulsorWave"));
  const float waveY = Find("RepulsorWave").GetPosition().y;
  Seconds(0.5);
  // The wave sinks at 1 unit per second, so half a second lowers it by 0.5.
  EXPECT_NEAR(Find("RepulsorWave").GetPosition().y, waveY - 0.5f, 0.05);
  // Held in the air inside the field, the push grows with every step.
  player.GetComponent<engine::Rigidbody>()->SetGravityScale(0);
  Place({0, 3});
  Frames(6);
  // With gravity off, a downward speed can come only from the orb. Two readings six frames apart
  // show that it builds up instead of being set once.
  const float v1 = player.GetComponent<engine::Rigidbody>()->GetVelocity().y;
  Frames(6);
  EXPECT_LT(player.GetComponent<engine::Rigidbody>()->GetVelocity().y, v1);
  EXPECT_LT(v1, 0);
  Seconds(3.5);
  int waves = 0;
  engine->ForEachObject([&](engine::SceneObject& o) { waves += o.GetName() == "RepulsorWave"; });
  EXPECT_LE(waves, 3) << "waves go after their lifetime";
}

TEST_F(MechanicsTest, BubblesRiseAndBurstAtTheirFirstContact) {
  Load(R"({"template": "BubbleGenerator", "name": "Generator", "position": [0, 0],
           "overrides": {"WaterBubbleGenerator": {"instantiationTimeGap": 0.5, "instantiationZone": [0, 0]}}},
          {"template": "BreakableBlock", "name": "Ceiling", "position": [0, 2]})");
  Seconds(0.55);
  engine::SceneObject& bubble = Find("Bubble");
  const float y0 = bubble.GetPosition().y;
  Seconds(0.25);
  // A rise of 0.02 for each sixtieth of a second makes 0.3 units in 0.25 s.
  EXPECT_NEAR(bubble.GetPosition().y - y0, 0.25f * 60 * 0.02f, 0.05);
  EXPECT_NEAR(bubble.GetPosition().x, 0, 1e-4);
  // The reference follows this one bubble and turns false when it is removed. Looking up the name
  // again could find a later bubble, since the generator makes one every half second.
  engine::Ref<engine::SceneObject> first(&bubble);
  Seconds(2);
  EXPECT_FALSE(first) << "burst on the block and removed";
}

}  // namespace
