// Bodies: gravity, mass, forces for one step, impulses, body types, moves
// made by game code, and the circle-overlap query.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "PhysicsTestWorld.hpp"
#include "TriggerLog.hpp"

using namespace engine;
using testsupport::PhysicsTestWorld;

namespace {
// A step lasts 0.02 s, so Step(50) is one second and a velocity in units per second is also the
// distance covered in it.
constexpr float DT = Time::PHYSICS_STEP;

// Pushes the platform it sits on by a fixed step every physics step.
class Pusher : public Component {
  WARPLING_COMPONENT(Pusher)
 public:
  Vec3 step{0.1f, 0.05f, 0};
  void OnPhysicsStep() override { GetSceneObject().Translate(step); }
};
}  // namespace
WARPLING_REGISTER(Pusher) {}

// Free fall for one second. At scale 1 the speed ends at -30 and the height at -30 * 0.0004 * 1275
// = -15.3, not the -15 of the exact parabola, because each step moves by the speed that step's
// gravity has already changed.
TEST(BodyRules, GravityComesFromTheProjectAndScalesPerBody) {
  for (float scale : {1.0f, 0.5f, 0.0f}) {
    PhysicsTestWorld w;
    EXPECT_EQ(w.Physics().GetGravity(), (Vec2{0, -30}));
    auto* o = w.Object("Falling", {0, 0});
    auto* rb = w.Body(o, BodyType::Dynamic, scale);
    w.Box(o, {1, 1});
    w.Step(50);
    EXPECT_NEAR(rb->GetVelocity().y, -30 * scale, 1e-3) << scale;
    // Semi-implicit Euler: y after n steps is g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(o->GetPosition().y, -30 * scale * DT * DT * 50 * 51 / 2, 1e-3) << scale;
  }
}

TEST(BodyRules, ForceActsForOneStepImpulseAtOnceBothByTheMassField) {
  PhysicsTestWorld w;
  auto* o = w.Object("Crate", {0, 0});
  auto* rb = w.Body(o, BodyType::Dynamic, 0);
  w.Box(o, {1, 1});
  w.Box(w.Object("Handle", {0, 1}, o), {0.2f, 0.2f});  // more shapes do not change the mass
  rb->SetMass(2);
  rb->AddForce({100, 0});
  w.Step();
  EXPECT_NEAR(rb->GetVelocity().x, 100 / 2.0f * DT, 1e-5);
  w.Step(3);
  EXPECT_NEAR(rb->GetVelocity().x, 1.0f, 1e-5) << "the force lasted one step only";
  // 4 / 2 = 2, read back before another step has run: unlike the force, an impulse does not wait
  // for one.
  rb->AddImpulse({0, 4});
  EXPECT_NEAR(rb->GetVelocity().y, 2.0f, 1e-5);
  w.Step(2);
  EXPECT_NEAR(rb->GetVelocity().y, 2.0f, 1e-5);
}

TEST(BodyRules, KinematicFollowsItsVelocityStaticStaysPut) {
  PhysicsTestWorld w;
  auto* k = w.Object("Kinematic", {0, 0});
  auto* kb = w.Body(k, BodyType::Kinematic);
  w.Box(k, {1, 1});
  kb->SetVelocity({2, 1});
  auto* s = w.Object("Static", {5, 5});
  auto* sb = w.Body(s, BodyType::Static);
  w.Box(s, {1, 1});
  sb->SetVelocity({3, 3});
  w.Step(50);
  EXPECT_NEAR(k->GetPosition().x, 2.0f, 1e-4);
  EXPECT_NEAR(k->GetPosition().y, 1.0f, 1e-4);
  EXPECT_EQ(s->GetPosition(), (Vec3{5, 5, 0}));
}

TEST(BodyRules, TeleportKeepsVelocityAndGivesFreshReports) {
  PhysicsTestWorld w;
  // The log is shared between tests, so lines left by an earlier one would spoil the comparison at
  // the end.
  TriggerLog::Lines().clear();
  for (auto [name, x] : {std::pair{"ZoneA", 0.0f}, std::pair{"ZoneB", 10.0f}}) {
    auto* z = w.Object(name, {x, 0});
    w.Box(z, {2, 2}, true);
  }
  auto* m = w.Object("Mover", {0, 0});
  auto* rb = w.Body(m, BodyType::Dynamic, 0);
  w.Box(m, {0.5f, 0.5f});
  m->AddComponent<TriggerLog>();
  rb->SetVelocity({1, 0});
  w.Step(2);
  // A write to the transform between steps wins over the body's own place; the next step then adds
  // 1 * 0.02 to it. y stays at 0.5 because the gravity scale is 0.
  m->SetPosition({10, 0.5f, 0});
  w.Step();
  EXPECT_NEAR(m->GetPosition().x, 10 + DT, 1e-5);
  EXPECT_NEAR(m->GetPosition().y, 0.5f, 1e-6);
  EXPECT_EQ(rb->GetVelocity(), (Vec2{1, 0}));
  std::vector<std::string> changes;
  // An overlap that lasts repeats its stay line, and how many there are does not matter here; the
  // order of enter and exit does.
  for (auto& l : TriggerLog::Lines())
    if (l.find("stay") == std::string::npos) changes.push_back(l);
  EXPECT_EQ(changes, (std::vector<std::string>{"Mover enter ZoneA", "Mover exit ZoneA", "Mover enter ZoneB"}));
}

TEST(BodyRules, BodyRidingAMovingParentMovesWithIt) {
  PhysicsTestWorld w;
  auto* platform = w.Object("Platform", {0, 0});
  w.Box(platform, {3, 0.5f});  // no body: a static volume that follows its transform
  platform->AddComponent<Pusher>();
  auto* rider = w.Object("Rider", {0, 1});
  auto* rb = w.Body(rider, BodyType::Dynamic, 0);
  w.Box(rider, {0.5f, 0.5f});
  rb->SetVelocity({0.5f, 0});
  rider->SetParent(platform, true);
  w.Step(20);
  // 20 steps of the platform (0.1, 0.05) plus the rider's own 0.5 u/s.
  EXPECT_NEAR(rider->GetPosition().x, 2.0f + 0.5f * 20 * DT, 1e-3);
  EXPECT_NEAR(rider->GetPosition().y, 1.0f + 1.0f, 1e-3);
  // The platform's 5 units a second must not leak into the body's velocity, or the rider would
  // keep it after letting go.
  EXPECT_NEAR(rb->GetVelocity().x, 0.5f, 1e-4);
  // Detached, it keeps only its own motion.
  rider->SetParent(nullptr, true);
  // Read after detaching, so the platform's earlier share is out of the sum: 10 more steps give
  // 0.1, while a rider still attached would gain 1.1.
  const float x = rider->GetPosition().x;
  w.Step(10);
  EXPECT_NEAR(rider->GetPosition().x, x + 0.5f * 10 * DT, 1e-3);
}

TEST(BodyRules, StaticVolumeMovedOntoARestingBodyReportsEntry) {
  PhysicsTestWorld w;
  TriggerLog::Lines().clear();
  auto* door = w.Object("Door", {10, 0});
  w.Box(door, {1, 1}, true);
  door->AddComponent<TriggerLog>();
  auto* crate = w.Object("Crate", {0, 0});
  w.Body(crate, BodyType::Dynamic, 0);
  w.Box(crate, {0.5f, 0.5f});
  w.Step(100);  // long enough to fall asleep, were sleeping allowed
  door->SetPosition({0, 0, 0});
  w.Step(2);
  // The door has no body and the crate no speed, so the transform write alone must bring about the
  // contact.
  EXPECT_EQ(TriggerLog::Count("Door enter Crate"), 1);
}

TEST(BodyRules, SolidBodyStopsOnAStaticFloor) {
  PhysicsTestWorld w;
  auto* floor = w.Object("Floor", {0, 0});
  w.Box(floor, {10, 1});
  auto* box = w.Object("Box", {0, 3});
  auto* rb = w.Body(box);
  w.Box(box, {1, 1});
  // The floor's top is at 0.5 and the box reaches 0.5 below its centre, so it rests at y = 1. The
  // fall takes under 0.4 s, which leaves 2 s to settle.
  w.Step(120);
  EXPECT_NEAR(box->GetPosition().y, 1.0f, 0.02f);
  EXPECT_NEAR(rb->GetVelocity().y, 0.0f, 1e-3);
}

TEST(BodyRules, OverlapCircleFindsSolidVolumesOnMaskedLayersOnly) {
  PhysicsTestWorld w;
  const int ground = w.Layer("Ground");
  auto make = [&](const char* name, float x, int layer, bool trigger) {
    auto* o = w.Object(name, {x, 0});
    o->SetLayer(layer);
    return w.Box(o, {1, 1}, trigger);
  };
  auto* solidGround = make("SolidGround", 0, ground, false);
  make("TriggerGround", 5, ground, true);
  make("SolidDefault", 10, 0, false);
  // Rows run downwards from the object's position, so this one covers x 20 to 23 and y 0 to 1.
  auto* tiles = w.Object("Tiles", {20, 1})->AddComponent<Tilemap>();
  tiles->GetSceneObject().SetLayer(ground);
  tiles->SetRows({"###"});
  w.Step();
  const LayerMask groundOnly{1u << ground};
  struct Case {
    Vec2 at;
    bool hit;
  };
  // With radius 0.2, the circle at y 0.6 reaches into the box, whose top is at 0.5, while the one
  // at 0.8 ends at 0.6, above it. The circle at x = 5 meets a trigger and the one at 10 a volume
  // on another layer; both are passed over. The last two try the tiles, inside them and one unit
  // past their end.
  for (Case c : {Case{{0, 0.6f}, true}, Case{{0, 0.8f}, false}, Case{{5, 0}, false}, Case{{10, 0}, false},
                 Case{{21.5f, 0.1f}, true}, Case{{24, 0.5f}, false}})
    EXPECT_EQ(w.Physics().OverlapCircle(c.at, 0.2f, groundOnly), c.hit) << c.at.x << "," << c.at.y;
  EXPECT_EQ(w.Physics().OverlapCircleAll({0, 0}, 0.2f, groundOnly), (std::vector<Collider*>{solidGround}));
  // Bit 0 is the layer of SolidDefault: the same place now hits, so its miss above came from the
  // mask.
  EXPECT_TRUE(w.Physics().OverlapCircle({10, 0}, 0.2f, LayerMask{1u}));
}

TEST(BodyRules, VolumeAddedBeforeItsBodyMovesOntoTheBody) {
  PhysicsTestWorld w;
  auto* o = w.Object("Late", {0, 0});
  w.Box(o, {1, 1});
  auto* rb = w.Body(o, BodyType::Dynamic);
  w.Step(10);
  EXPECT_LT(o->GetPosition().y, -0.1f);
  w.E().Destroy(rb);
  w.Step();
  const float y = o->GetPosition().y;
  w.Step(10);
  EXPECT_EQ(o->GetPosition().y, y) << "without its body the volume stands still";
}

TEST(BodyRules, TraceVelocityComesFromTheBody) {
  PhysicsTestWorld w;
  auto* o = w.Object("Player", {0, 0});
  auto* rb = w.Body(o, BodyType::Dynamic, 0);
  rb->SetVelocity({3, -2});
  std::optional<Vec2> v;
  // No step has run, so the velocity must be readable as soon as it is set.
  for (auto& m : w.E().Modules())
    if (auto mv = m->BodyVelocity(*o)) v = mv;
  ASSERT_TRUE(v);
  EXPECT_EQ(*v, (Vec2{3, -2}));
}

TEST(BodyRules, OffsetVolumesAndChildVolumesRideTheirBody) {
  PhysicsTestWorld w;
  auto* o = w.Object("Body", {0, 10});
  w.Body(o, BodyType::Dynamic, 0)->SetVelocity({5, 0});
  auto* probe = w.Circle(o, 0.3f);
  probe->SetOffset({0, -2});
  auto* arm = w.Object("Arm", {0, 0}, o);
  arm->SetLocalPosition({2, 0, 0});
  w.Box(arm, {0.4f, 0.4f});
  w.Step(50);  // 5 units to the right
  const LayerMask all{~0u};
  EXPECT_EQ(w.Physics().OverlapCircleAll({5, 8}, 0.05f, all), (std::vector<Collider*>{probe}));
  EXPECT_EQ(w.Physics().OverlapCircleAll({7, 10}, 0.05f, all).size(), 1u);
  EXPECT_FALSE(w.Physics().OverlapCircle({0, 8}, 0.05f, all));
  // The arm moved on its body is placed again.
  arm->SetLocalPosition({-2, 0, 0});
  // The body reaches x = 5.1 in this step, so the arm belongs at 3.1; a shape left at the old
  // offset would show up at 7.1.
  w.Step();
  EXPECT_TRUE(w.Physics().OverlapCircle({3.1f, 10}, 0.05f, all));
  EXPECT_FALSE(w.Physics().OverlapCircle({7.1f, 10}, 0.05f, all));
}

TEST(BodyRules, ForceAskedForInATriggerCallbackActsInTheNextStep) {
  PhysicsTestWorld w;
  TriggerLog::Lines().clear();
  auto* pad = w.Object("Trampoline", {0, 0});
  w.Box(pad, {2, 0.5f}, true);
  auto* log = pad->AddComponent<TriggerLog>();
  auto* player = w.Object("Player", {0, 1.5f});
  auto* rb = w.Body(player);
  w.Box(player, {0.5f, 0.5f});
  // Starts away from 0, so that the check for 0 below also proves the hook ran.
  float vyAtEnter = 1;
  log->hook = [&](TriggerLog&, const std::string& kind, const TriggerContact&) {
    if (kind != "enter") return;
    rb->SetVelocity({rb->GetVelocity().x, 0});
    // Asked for in a callback, the force waits for the next step; the velocity read on the next
    // line is therefore still 0.
    rb->AddForce({0, 3000});
    vyAtEnter = rb->GetVelocity().y;
  };
  for (int i = 0; i < 60 && TriggerLog::Count("Trampoline enter Player") == 0; ++i) w.Step();
  ASSERT_EQ(TriggerLog::Count("Trampoline enter Player"), 1);
  EXPECT_EQ(vyAtEnter, 0);
  // 3000 * 0.02 = 60, less 0.6 for gravity, is 59.4. A force that acted twice would show as 118.8
  // after the following step instead of 58.8.
  w.Step();
  EXPECT_NEAR(rb->GetVelocity().y, (3000 - 30) * DT, 1e-3);  // one step of force, against gravity
  w.Step();
  EXPECT_NEAR(rb->GetVelocity().y, (3000 - 60) * DT, 1e-3) << "the force is gone after its step";
}

TEST(BodyRules, DisabledBodiesCanBeMovedFilledAndEnabledAgain) {
  PhysicsTestWorld w;
  TriggerLog::Lines().clear();
  for (BodyType type : {BodyType::Static, BodyType::Kinematic, BodyType::Dynamic}) {
    auto* o = w.Object("Gate", {0, 0});
    auto* rb = w.Body(o, type, 0);
    rb->SetEnabled(false);
    auto* box = w.Box(o, {1, 1}, true);  // a volume added while its body is off
    o->AddComponent<TriggerLog>();
    o->SetPosition({3, 0, 0});
    w.Step();
    auto* visitor = w.Object("Visitor", {3, 0});
    w.Body(visitor, BodyType::Dynamic, 0);
    w.Box(visitor, {0.3f, 0.3f});
    w.Step(2);
    EXPECT_EQ(TriggerLog::Count("Gate enter Visitor"), 0);
    // Gate and visitor already overlap here and neither moves, so enabling alone must raise the
    // enter.
    rb->SetEnabled(true);
    w.Step(2);
    EXPECT_EQ(TriggerLog::Count("Gate enter Visitor"), 1) << static_cast<int>(type);
    EXPECT_EQ(box->GetAttachedBody(), rb);
    w.E().Destroy(o);
    w.E().Destroy(visitor);
    // The names repeat for the next body type, so anything the removal logs has to come out before
    // the log is cleared.
    w.Step();
    TriggerLog::Lines().clear();
  }
}

namespace {
// Whatever game code does with places, sizes and numbers, Box2D (which
// aborts the program on a failed check) never sees a value out of range:
// the part is left out of the world, with one error naming the object.
TEST(BodyRules, ValuesBox2DWouldAssertOnNeverReachIt) {
  PhysicsTestWorld w;
  std::vector<std::string> errors;
  w.E().GetLog().AddSink([&](LogLevel l, const std::string& m) {
    if (l == LogLevel::Error) errors.push_back(m);
  });
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();

  SceneObject* far = w.Object("Far", {1e30f, 0});
  w.Body(far);
  w.Box(far, {1, 1});
  SceneObject* huge = w.Object("Huge", {0, 0});
  // 1e20 * 1e10 = 1e30 is still a finite float, so checking for infinity alone would miss it.
  huge->SetLocalScale({1e20f, 1e20f, 1});
  w.Box(huge, {1e10f, 1});
  // A speck far out on a body: its corners round onto each other.
  SceneObject* carrier = w.Object("Carrier", {0, 5});
  w.Body(carrier);
  // Near 9e5 neighbouring floats are 0.0625 apart, while the box is 0.001 wide.
  w.Box(w.Object("Speck", {9e5f, 5}, carrier), {1e-3f, 1e-3f});
  SceneObject* mover = w.Object("Mover", {0, 10});
  Rigidbody* body = w.Body(mover);
  w.Box(mover, {1, 1});
  // None of these calls may take effect. A NaN let into velocity, force or gravity would spread to
  // the position, which is tested for being finite after the steps.
  body->SetVelocity({nan, 0});
  body->AddImpulse({inf, 0});
  body->AddForce({0, nan});
  body->SetGravityScale(nan);
  w.Physics().SetGravity({nan, inf});
  EXPECT_FALSE(w.Physics().OverlapCircle({nan, 0}, 1, LayerMask{~0u}));
  w.Step(5);
  EXPECT_TRUE(std::isfinite(mover->GetPosition().x) && std::isfinite(mover->GetPosition().y));
  EXPECT_LT(mover->GetPosition().y, 10) << "it still falls as before";
  mover->SetPosition({inf, 0, 0});
  w.Step(3);
  mover->SetPosition({0, 0, 0});
  w.Step(3);
  EXPECT_NEAR(mover->GetPosition().x, 0, 1e-3) << "back in range, the body follows again";

  auto said = [&](const std::string& what) {
    return std::count_if(errors.begin(), errors.end(), [&](auto& e) { return e.find(what) != std::string::npos; });
  };
  EXPECT_EQ(said("'Far' has no body: its place is out of range"), 1);
  EXPECT_EQ(said("'Huge' has a collider out of range"), 1);
  EXPECT_EQ(said("'Mover' was moved out of range"), 1) << "once, not every step";
  EXPECT_EQ(said("'Speck' has a collider out of range"), 1);
}

TEST(BodyRules, BodiesPiledPastTheLimitAreLeftOutOfTheWorld) {
  PhysicsTestWorld w;
  int errors = 0;
  w.E().GetLog().AddSink([&](LogLevel l, const std::string& m) {
    errors += l == LogLevel::Error && m.find("the scene already holds 1000") != std::string::npos;
  });
  // Apart, so that the steps stay quick; piled up, the same limit holds.
  for (int i = 0; i < 1100; ++i) {
    SceneObject* o = w.Object("Crate", {static_cast<float>(i % 50) * 2, static_cast<float>(i / 50) * 2});
    w.Body(o);
    w.Box(o, {1, 1});
  }
  // A hundred crates are too many, each with a body and a collider; one message per part would
  // give 200 errors instead of 2.
  w.Step(2);
  EXPECT_EQ(errors, 2) << "one for the bodies, one for the colliders";
}
}  // namespace
