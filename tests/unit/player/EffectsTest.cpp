/*
 * Covers the small visual effects: spawned copies, rotation, random drift, blinking text, bobbing,
 * particle size and animations that end in removal. The fixture writes its assets to a temporary
 * folder, loads a scene with the effect provider and then steps frames, by default 0.02 s long, so
 * that times and distances can be counted in frames. Objects are found by name, and results are
 * read from their positions, components or absence.
 */
#include <gtest/gtest.h>

#include "Handlers/RandomMovementHandler.hpp"
#include "Services/EffectService.hpp"
#include "TempAssets.hpp"
#include "engine/Engine.hpp"
#include "engine/Render/ParticleSystem.hpp"
#include "engine/UI/TextLabel.hpp"

using engine::Vec2;
using engine::Vec3;

namespace {

class EffectsTest : public ::testing::Test {
 protected:
  // The extra objects need a leading comma, as they are joined to the JSON array. Assets a test
  // needs in its scene are written before this call. One frame of 0.02 s is run here and counts
  // towards the times in the tests.
  void Load(const std::string& objects) {
    assets.Template("Puff", R"({"name": "Puff"})");
    assets.Write("sprites/wide.txt", "pixelsPerUnit = 16\npalette:\nx = #ffffff\npixels:\nxxxxxxxx\n");
    assets.Scene("Main", R"({"objects": [{"name": "Services", "components": [{"type": "Injector"},
        {"type": "EffectProvider", "collectibleFragmentTemplate": "Puff", "teleporterParticleTemplate": "Puff",
         "dustEffectTemplate": "Puff", "bulletDestroyEffectTemplate": "Puff"}]})" +
                             objects + "]}");
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{.assetsDir = assets.Path()});
    engine->GetScenes().LoadScene("Main");
    engine->RunFrame(0.02);
  }
  // Gathers the matches first and returns them, so a caller can destroy the objects without
  // changing the collection while it is being walked. The pointers stay owned by the engine.
  std::vector<engine::SceneObject*> Named(const std::string& name) {
    std::vector<engine::SceneObject*> out;
    engine->ForEachObject([&](engine::SceneObject& o) {
      if (o.GetName() == name) out.push_back(&o);
    });
    return out;
  }
  // Needs at least one object of that name, because front() on an empty vector is undefined.
  engine::SceneObject* One(const std::string& name) { return Named(name).front(); }
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) engine->RunFrame(dt);
  }
  testing_support::TempAssets assets;
  std::unique_ptr<engine::Engine> engine;
};

TEST_F(EffectsTest, EachEffectSpawnsItsCopiesInItsRectangle) {
  Load("");
  auto* effects = engine->FindObjectOfType<EffectService>();
  struct Case {
    const char* name;
    void (EffectService::*spawn)(Vec2);
    size_t copies;
    float dx, dy;
  };
  // The last two numbers are the reach to each side of the spawn point. Dust at (2, 3) may land
  // between x 1.6 and 2.4 and between y 2.9 and 3.1, while the single bullet effect must sit
  // exactly on the point.
  const Case cases[] = {
      {"dust", &EffectService::InstantiateDustEffect, 6, 0.4f, 0.1f},
      {"collectible", &EffectService::InstantiateCollectibleFragment, 8, 0.2f, 0.2f},
      {"teleporter", &EffectService::InstantiateTeleporterEffect, 8, 0.4f, 0.4f},
      {"bullet", &EffectService::InstantiateBulletDestroyEffect, 1, 0, 0},
  };
  for (const Case& c : cases) {
    // Clears the copies of the case before and runs a frame before the next spawn. Otherwise the
    // counts would add up, 6 dust puffs and 8 fragments making 14.
    for (auto* o : Named("Puff")) engine->Destroy(o);
    Frames(1);
    (effects->*c.spawn)({2, 3});
    const auto puffs = Named("Puff");
    ASSERT_EQ(puffs.size(), c.copies) << c.name;
    for (auto* p : puffs) {
      const Vec3 at = p->GetPosition();
      EXPECT_LE(std::fabs(at.x - 2), c.dx + 1e-5f) << c.name;
      EXPECT_LE(std::fabs(at.y - 3), c.dy + 1e-5f) << c.name;
      EXPECT_EQ(at.z, 0.0f);
      EXPECT_EQ(p->GetParent(), nullptr);
      EXPECT_EQ(p->GetRotation(), 0.0f);
    }
  }
}

TEST_F(EffectsTest, RotationTurnsByTwelveTenthsOfADegreePerStep) {
  Load(R"(, {"name": "Plus", "components": [{"type": "Rotation", "rotationDirection": true}]},
           {"name": "Minus", "components": [{"type": "Rotation"}]})");
  // Starting angles are read and not assumed to be zero, since Load has already run a frame.
  const float plus0 = One("Plus")->GetRotation(), minus0 = One("Minus")->GetRotation();
  Frames(1);  // one physics step
  EXPECT_NEAR(One("Plus")->GetRotation() - plus0, 1.2f, 1e-4);
  EXPECT_NEAR(One("Minus")->GetRotation() - minus0, -1.2f, 1e-4);
  engine->GetTime().SetTimeScale(0);
  // At time scale zero even five frames must leave the angle exactly as it was.
  const float still = One("Plus")->GetRotation();
  Frames(5);
  EXPECT_EQ(One("Plus")->GetRotation(), still);
}

TEST_F(EffectsTest, RandomDriftIsAUnitDirectionAlongTheObjectsOwnAxes) {
  // A vector too short to have a useful direction gives zero instead of being scaled up. The
  // longer one has length 0.5, so (0.3, -0.4) becomes (0.6, -0.8).
  EXPECT_EQ(RandomMovementHandler::DirectionFrom({0, 0}), Vec2(0, 0));
  EXPECT_EQ(RandomMovementHandler::DirectionFrom({0.000005f, 0}), Vec2(0, 0));
  const Vec2 d = RandomMovementHandler::DirectionFrom({0.3f, -0.4f});
  EXPECT_NEAR(d.x, 0.6f, 1e-6);
  EXPECT_NEAR(d.y, -0.8f, 1e-6);

  Load(R"(, {"name": "Mote", "components": [{"type": "RandomMovementHandler", "speed": 2}]})");
  auto* mote = One("Mote");
  auto* handler = mote->GetComponent<RandomMovementHandler>();
  const float turn = mote->GetRotation();
  // The starting turn is random, so both outcomes are accepted here and the expected movement
  // below is chosen to match.
  EXPECT_TRUE(turn == 0.0f || turn == 90.0f);
  const Vec3 before = mote->GetPosition();
  Frames(1, 0.1);
  const Vec3 moved = mote->GetPosition() - before;
  EXPECT_NEAR(moved.Length(), 0.2f, 1e-4);  // speed 2 for a tenth of a second
  const Vec2 dir = handler->GetDirection() * 0.2f;
  // The direction is in the object's own axes. A quarter turn takes (x, y) to (-y, x), which gives
  // the movement in the world.
  const Vec2 expected = turn == 0.0f ? dir : Vec2(-dir.y, dir.x);
  EXPECT_NEAR(moved.x, expected.x, 1e-4);
  EXPECT_NEAR(moved.y, expected.y, 1e-4);
}

TEST_F(EffectsTest, TextBlinkTogglesAtOnceAndADisableKeepsTheLastVisibility) {
  Load(R"(, {"name": "Hint", "components": [{"type": "TextLabel", "text": "tap"},
      {"type": "TextBlink", "blinkInterval": 0.5}]})");
  auto* label = One("Hint")->GetComponent<engine::TextLabel>();
  engine::Component* blink = nullptr;
  // Found by type name, as the test only needs it as a plain Component to switch on and off.
  for (auto& c : One("Hint")->GetAllComponents())
    if (c->GetTypeName() == "TextBlink") blink = c.get();
  ASSERT_NE(blink, nullptr);
  EXPECT_FALSE(label->IsEnabled());  // the first toggle is at once
  Frames(25);                        // 0.5 s later
  EXPECT_TRUE(label->IsEnabled());
  // Disabled while the label is showing, so a toggle that still ran would hide it at the first
  // check.
  blink->SetEnabled(false);
  for (int i = 0; i < 3; ++i) {
    Frames(25);  // each would have been a toggle
    EXPECT_TRUE(label->IsEnabled());
  }
  blink->SetEnabled(true);  // no restart
  Frames(25);
  EXPECT_TRUE(label->IsEnabled());
}

TEST_F(EffectsTest, BobbersNeedTheirDisplayAndParticlesTakeThePictureWidth) {
  Load(R"(, {"name": "Bare", "position": [1, 1], "components": [{"type": "SpriteMoveUpDown", "amplitude": 1}]},
           {"name": "BareUi", "position": [2, 2], "components": [{"type": "ImageMoveUpDown", "amplitude": 1}]},
           {"name": "Bob", "position": [3, 3], "components": [{"type": "SpriteRenderer"},
            {"type": "SpriteMoveUpDown", "amplitude": 1, "frequency": 1}]},
           {"name": "Sparks", "components": [{"type": "ParticleSystem"}, {"type": "ParticleSystemSize", "sprite": "wide"}]})");
  Frames(50);  // about a second
  // Neither bare object has a picture component, so the amplitude has no effect and both stay
  // where the scene put them.
  EXPECT_EQ(One("Bare")->GetPosition(), Vec3(1, 1, 0));
  EXPECT_EQ(One("BareUi")->GetPosition(), Vec3(2, 2, 0));
  const float t = static_cast<float>(engine->GetTime().TimeSinceStart());
  // The height is the start plus amplitude times the sine of the engine's time, with the angle in
  // radians, so the frame run by Load is included.
  EXPECT_NEAR(One("Bob")->GetPosition().y, 3 + std::sin(t), 1e-4);
  EXPECT_EQ(One("Bob")->GetPosition().x, 3.0f);
  // The sprite is 8 pixels wide at 16 pixels per unit, which makes 0.5 units.
  EXPECT_FLOAT_EQ(One("Sparks")->GetComponent<engine::ParticleSystem>()->GetStartSize(), 0.5f);
}

TEST_F(EffectsTest, AnAnimationReachingDestroyRemovesItsObjectOrItsParent) {
  // The controller must exist before Load reads the scene. Play lasts 0.1 s, and an exit time of 1
  // leaves it after one full pass.
  assets.Write("animations/Quick.json", R"({"defaultState": "Play", "states": {"Play": {"length": 0.1},
      "Destroy": {"length": 1}}, "transitions": [{"from": "Play", "to": "Destroy", "exitTime": 1}]})");
  Load(
      R"(, {"name": "Solo", "components": [{"type": "Animator", "controller": "Quick"}, {"type": "DestroyOnExitAnimation"}]},
           {"name": "Holder", "children": [{"name": "Fx", "components": [{"type": "Animator", "controller": "Quick"},
             {"type": "DestroyOnExitAnimation", "isParent": true}]}, {"name": "Sibling"}]},
           {"name": "Idle", "components": [{"type": "DestroyOnExitAnimation"}]})");
  // With the frame from Load this makes 0.06 s, still inside Play. Ten more reach 0.26 s, far
  // short of the 1 s length of Destroy, so removal does not wait for that state to play out.
  Frames(2);
  EXPECT_EQ(Named("Solo").size(), 1u);
  Frames(10);
  EXPECT_TRUE(Named("Solo").empty());
  EXPECT_TRUE(Named("Holder").empty());
  // Removing the parent takes its other children along, even one with no animation.
  EXPECT_TRUE(Named("Sibling").empty());
  EXPECT_EQ(Named("Idle").size(), 1u);  // no animator: stays
}

}  // namespace
