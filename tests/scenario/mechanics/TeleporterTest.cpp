#include <algorithm>

#include "EventSystem/Event/Controls/MobileControllerEnterEvent.hpp"
#include "EventSystem/Event/PlayerEvent/PlayerDeath.hpp"
#include "Items/Teleporters/PlayerTeleporter/Teleporter.hpp"
#include "Items/Teleporters/PlayerTeleporter/TeleporterSystem.hpp"
#include "MechanicsFixture.hpp"
#include "engine/Physics/Rigidbody.hpp"

using namespace mechanics_test;
using engine::Vec3;

namespace {

// One object without enclosing brackets or a trailing comma, so that a test can append further
// objects after a leading comma.
const std::string SYSTEM = R"({"name": "Teleporters", "components": [
  {"type": "TeleporterSystem", "teleporterTemplate": "Teleporter"}, {"type": "NoTpSubscriber"}]})";

class TeleporterTest : public MechanicsTest {
 protected:
  // Looks the instance up at each call instead of keeping it. A scene holding a TeleporterSystem
  // must be loaded first, because the result is dereferenced at once.
  TeleporterSystem& System() { return *TeleporterSystem::GetInstance(*engine); }
  // The system places at the character, so the character is moved first. The newest teleporter is
  // last in the list, hence back(); call this only where creation is allowed, or the result is an
  // older teleporter or a read from an empty list.
  engine::SceneObject* PlaceAt(Vec3 at) {
    Place(at);
    System().AddTeleporter();
    return System().Teleporters().back().Get();
  }
  // Two armed teleporters in the air, away from the character's path.
  void Pair(Vec3 a, Vec3 b) {
    PlaceAt(a);
    PlaceAt(b);
    Place({-8, -2.5});
    // Outlasts the arming delay, with the character far enough away not to set either one off.
    Seconds(0.3);
  }
};

TEST_F(TeleporterTest, ThirdPlacementRemovesTheOldest) {
  Load(SYSTEM);
  // References, not pointers, for the two that will be removed: they can still be asked after the
  // object is gone.
  engine::Ref<engine::SceneObject> first = PlaceAt({0, -2.5});
  engine::Ref<engine::SceneObject> second = PlaceAt({3, -2.5});
  engine::SceneObject* third = PlaceAt({6, -2.5});
  ASSERT_EQ(System().Teleporters().size(), 2u);
  EXPECT_EQ(System().Teleporters()[0], second);
  EXPECT_EQ(System().Teleporters()[1].Get(), third);
  EXPECT_EQ(sounds["teleporterInstantiate"], 3);
  // The list drops the oldest within the call, as the size check above shows; the object itself is
  // looked for only after a frame.
  Frames(1);
  EXPECT_FALSE(first);
  // The second is now the oldest and goes next.
  PlaceAt({9, -2.5});
  Frames(1);
  EXPECT_FALSE(second);
}

TEST_F(TeleporterTest, KeyCPlacesOncePerPressAndTheTouchControlPlacesToo) {
  Load(SYSTEM);
  engine->GetInput().SetKey("C", true);
  Frames(3);
  EXPECT_EQ(System().Teleporters().size(), 1u);
  engine->GetInput().SetKey("C", false);
  Frames(1);
  // No frame runs between sending and checking, so the system must answer inside the dispatch. The
  // first name must place nothing, the second one teleporter.
  engine->FindObjectOfType<EventDispatcherService>()->DispatchEvent(MobileControllerEnterEvent("jump"));
  EXPECT_EQ(System().Teleporters().size(), 1u);
  engine->FindObjectOfType<EventDispatcherService>()->DispatchEvent(MobileControllerEnterEvent("teleporter"));
  EXPECT_EQ(System().Teleporters().size(), 2u);
}

TEST_F(TeleporterTest, ArrivalDoesNotSendTheCharacterBack) {
  Load(SYSTEM);
  PlaceAt({0, -2.5});
  engine::SceneObject* target = PlaceAt({6, -2.5});
  // Placed under the character: disarmed, and the character is already inside.
  Seconds(0.5);
  EXPECT_NEAR(Player().GetPosition().x, 6, 0.1);
  EXPECT_EQ(sounds["teleporterTransition"], 0);

  Place({-2, -2.5});
  Frames(2);
  Place({0, -2.5});
  Frames(2);
  EXPECT_NEAR(Player().GetPosition().x, target->GetPosition().x, 0.1);
  // Standing inside the partner past its re-arming: no second trip.
  Seconds(1);
  EXPECT_NEAR(Player().GetPosition().x, 6, 0.1);
  EXPECT_EQ(sounds["teleporterTransition"], 1);
  // Both are armed again while the character still stands in one of them, so arming comes back
  // with time and does not wait for the character to leave.
  for (auto& t : System().Teleporters()) EXPECT_TRUE(t->GetComponent<Teleporter>()->IsActived());
}

// A 3-tile well, as in Level3 and Level6: walls at x -1..0 and 3..4, three
// tiles high over the floor. A teleporter placed underfoot never carries the
// character at once, but turning back onto it before reaching a wall does,
// though the character never left it whole.
TEST_F(TeleporterTest, TurningBackOntoATeleporterPlacedUnderfootInANarrowWellCarries) {
  const std::string well = R"(, {"name": "Well", "layer": "Ground", "position": [-1, 0], "components": [
    {"type": "Tilemap", "rows": ["#...#", "#...#", "#...#"]}]})";
  struct Case {
    const char* where;
    float placedAt;
  } cases[] = {{"in the middle of the well (Level3)", 1.5f}, {"against its left wall (Level6)", 0.41f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Load(SYSTEM + well);
    sounds.clear();
    PlaceAt({10, -2.5});
    Place({c.placedAt, -2.5});
    Seconds(0.2);
    PlaceAt({c.placedAt, -2.5});
    Seconds(0.5);
    EXPECT_NEAR(Player().GetPosition().x, c.placedAt, 0.05) << "placing never carries, nor standing on it";
    EXPECT_EQ(sounds["teleporterTransition"], 0);
    // A few steps right, still partly over it (a full leave needs 0.85), then back.
    auto& input = engine->GetInput();
    input.SetKey("Right", true);
    for (int f = 0; f < 60 && Player().GetPosition().x < c.placedAt + 0.3f; ++f) Frames(1);
    input.SetKey("Right", false);
    input.SetKey("Left", true);
    float furthest = 0;
    bool carried = false;
    for (int f = 0; f < 60 && !carried; ++f) {
      Frames(1);
      carried = Player().GetPosition().x > 9;
      if (!carried) furthest = std::max(furthest, Player().GetPosition().x - c.placedAt);
    }
    input.SetKey("Left", false);
    EXPECT_GT(furthest, 0.55f) << "moved away from its centre";
    EXPECT_LT(furthest, 0.85f) << "never left it whole";
    EXPECT_TRUE(carried) << "turning back onto it carries";
    EXPECT_EQ(sounds["teleporterTransition"], 1);
  }
}

TEST_F(TeleporterTest, ALoneTeleporterDisarmsWithoutMoving) {
  Load(SYSTEM);
  engine::SceneObject* lone = PlaceAt({0, -2.5});
  Place({-3, -2.5});
  Seconds(0.3);
  Place({0, -2.5});
  Frames(2);
  // The entry is heard and disarms the teleporter even though there is no partner to travel to.
  EXPECT_EQ(sounds["teleporterTransition"], 1);
  EXPECT_NEAR(Player().GetPosition().x, 0, 0.1);
  EXPECT_FALSE(lone->GetComponent<Teleporter>()->IsActived());
  Seconds(0.25);
  EXPECT_TRUE(lone->GetComponent<Teleporter>()->IsActived());
}

TEST_F(TeleporterTest, ABulletGoesThroughWithItsVelocityAndSilently) {
  Load(SYSTEM);
  Pair({4, 2}, {14, 5});
  engine::SceneObject* bullet = engine->Spawn("Bullet", {7, 2, 0});
  bullet->GetComponent<engine::Rigidbody>()->SetVelocity({-5, 0});
  Seconds(0.8);
  // Entered at x about 4.6 after 0.5 s; 0.3 s later it is 1.5 units left of the partner.
  EXPECT_NEAR(bullet->GetPosition().y, 5, 0.05);
  // The expected place is about 14 - 1.5 = 12.5; the bounds leave room for the exact step of
  // entry.
  EXPECT_LT(bullet->GetPosition().x, 14);
  EXPECT_GT(bullet->GetPosition().x, 11.5);
  const engine::Vec2 v = bullet->GetComponent<engine::Rigidbody>()->GetVelocity();
  EXPECT_FLOAT_EQ(v.x, -5);
  EXPECT_FLOAT_EQ(v.y, 0);
  EXPECT_EQ(sounds["teleporterTransition"], 0);
}

TEST_F(TeleporterTest, ABoxPassesThroughUntouched) {
  Load(SYSTEM + R"(, {"template": "Box", "name": "Box", "position": [10, -2.5]})");
  Pair({0, -2.5}, {10, 3});
  engine::SceneObject& box = Find("Box");
  box.SetPosition({0, -2.5});
  Frames(3);
  // A trip would put the box near x = 10. The armed flags below add that the box did not even set
  // the teleporter off.
  EXPECT_NEAR(box.GetPosition().x, 0, 0.1);
  for (auto& t : System().Teleporters()) EXPECT_TRUE(t->GetComponent<Teleporter>()->IsActived());
}

TEST_F(TeleporterTest, OverlappingZonesShareOneFlag) {
  Load(SYSTEM + R"(, {"template": "NoTeleporterZone", "name": "A", "position": [0, -1]},
                    {"template": "NoTeleporterZone", "name": "B", "position": [2, -1]})");
  struct Step {
    float x;
    bool canCreate;
  };
  // A spans x -2..2 and B 0..4: leaving A while still in B turns creation back on.
  for (Step s : {Step{-1, false}, Step{1, false}, Step{3, true}, Step{1, false}, Step{8, true}}) {
    // The last zone event wins and nothing is counted. Going back from 3 to 1 enters A again and
    // turns creation off although B was never left; going on to 8 leaves both and turns it on.
    Place({s.x, -2.5});
    Frames(2);
    EXPECT_EQ(System().CanCreateTeleporter(), s.canCreate) << "at x = " << s.x;
  }
  Place({-1, -2.5});
  Frames(2);
  System().AddTeleporter();
  EXPECT_TRUE(System().Teleporters().empty());
  EXPECT_EQ(sounds["teleporterInstantiate"], 0);
  // The refusal is shown and heard, briefly, over the character.
  EXPECT_EQ(sounds["refused"], 1);
  ASSERT_TRUE(Exists("RefusedMark"));
  EXPECT_GT(Find("RefusedMark").GetPosition().y, Player().GetPosition().y + 0.5f);
  Seconds(1);
  EXPECT_FALSE(Exists("RefusedMark"));
}

TEST_F(TeleporterTest, WallTeleportersKeepTheOffsetAndTakeThePartnersHeight) {
  Load(R"({"template": "WallTeleporterPair", "name": "Walls", "position": [0, -1.5],
           "overrides": {"Right": {"position": [12, 1]}}})");
  // Left's volume spans x -1.5..-0.5; walking left into it.
  Place({-0.2, -2.5});
  Frames(2);
  const Vec3 p = Player().GetPosition();
  // The partner's x plus the character's offset from Left's origin: 12 - 0.2 = 11.8. The height is
  // the pair's -1.5 plus Right's own 1, which gives -0.5.
  EXPECT_NEAR(p.x, 12 + (-0.2f - 0), 0.15);
  EXPECT_NEAR(p.y, -0.5, 0.15);
  Seconds(0.5);
  EXPECT_GT(Player().GetPosition().x, 10);  // not sent back
}

}  // namespace

namespace {

// A death reloads the level in the background while the old scene still
// runs: the reloaded level's system must be the one that answers.
TEST(TeleporterReloadTest, TheReloadedLevelsSystemTakesOver) {
  engine::Engine e(engine::EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets"});
  e.GetScenes().LoadScene("TeleporterSandbox");
  e.RunFrame(1.0 / 60);
  engine::Ref<TeleporterSystem> before = TeleporterSystem::GetInstance(e);
  ASSERT_TRUE(before);
  e.FindObjectOfType<EventDispatcherService>()->DispatchEvent(PlayerDeathEvent());
  // Four seconds of frames, for the background load to finish and the old scene to go.
  for (int i = 0; i < 240; ++i) e.RunFrame(1.0 / 60);
  EXPECT_FALSE(before) << "the level was reloaded";
  TeleporterSystem* after = TeleporterSystem::GetInstance(e);
  ASSERT_NE(after, nullptr);
  // A non-null instance is not enough: it has to belong to the scene now active, and the placement
  // below shows that it works there.
  EXPECT_EQ(&after->GetSceneObject().GetScene(), &e.ActiveScene());
  after->AddTeleporter();
  EXPECT_EQ(after->Teleporters().size(), 1u);
}

}  // namespace
