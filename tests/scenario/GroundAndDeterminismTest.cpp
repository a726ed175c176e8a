// Tile ground: a runner never snags on a seam; and the same scene with the
// same input gives the same positions, bit for bit.
#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsTestWorld.hpp"

using namespace engine;
using testsupport::PhysicsTestWorld;

namespace {
// Holds a body's horizontal speed, as the character controller does.
class Runner : public Component {
  WARPLING_COMPONENT(Runner)
 public:
  float speed = 6;
  void OnPhysicsStep() override {
    auto* rb = GetSceneObject().GetComponent<Rigidbody>();
    rb->SetVelocity({speed, rb->GetVelocity().y});
  }
};

// A floor 120 tiles long whose depth changes every few tiles, so the merge
// makes many rectangles under one flat top.
std::vector<std::string> RaggedFloor() {
  std::vector<std::string> rows(6, std::string(120, '.'));
  for (int c = 0; c < 120; ++c) {
    const int depth = 1 + (c * 7 % 5);
    for (int r = 0; r < depth; ++r) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = '#';
  }
  return rows;
}
}  // namespace
WARPLING_REGISTER(Runner) {}

TEST(TileGround, RunnerAlongAFlatTileFloorNeverSnags) {
  // Running flat, and landing from hops while running (the hard case for
  // seams: a corner coming down next to an inner edge).
  for (float hop : {0.0f, 6.0f}) {
    PhysicsTestWorld w;
    auto* ground = w.Object("Ground", {0, 0});
    auto* tiles = ground->AddComponent<Tilemap>();
    tiles->SetRows(RaggedFloor());
    EXPECT_GT(tiles->MergedSolids().size(), 5u);
    auto* player = w.Object("Player", {2, 0.82f});
    auto* rb = w.Body(player);
    w.Box(player, {0.8f, 1.6f});
    auto* runner = player->AddComponent<Runner>();
    runner->speed = 8;
    w.Step(30);  // settle onto the floor
    const float restY = player->GetPosition().y;
    float lastX = player->GetPosition().x;
    for (int step = 0; step < 2000 && lastX < 110; ++step) {
      if (hop > 0 && step % 40 == 0) rb->SetVelocity({rb->GetVelocity().x, hop});
      w.Step();
      const float x = player->GetPosition().x;
      ASSERT_NEAR(x - lastX, runner->speed * Time::PHYSICS_STEP, 1e-4) << "snagged at x=" << x << " hop " << hop;
      if (hop == 0) {
        ASSERT_NEAR(player->GetPosition().y, restY, 1e-3) << "bumped at x=" << x;
        ASSERT_NEAR(rb->GetVelocity().y, 0, 0.05f) << "bumped at x=" << x;
      }
      ASSERT_GE(player->GetPosition().y, restY - 0.05f) << "sank at x=" << x << " hop " << hop;
      lastX = x;
    }
    EXPECT_GE(lastX, 110.0f);
  }
}

TEST(Determinism, TwoEnginesSideBySideGiveBitIdenticalPositions) {
  auto build = [](PhysicsTestWorld& w) {
    auto* ground = w.Object("Ground", {-10, 0});
    auto* tiles = ground->AddComponent<Tilemap>();
    std::vector<std::string> rows = RaggedFloor();
    rows[0][30] = rows[0][31] = '.';
    for (int c = 50; c < 55; ++c) rows[0][static_cast<size_t>(c)] = '.';
    rows.insert(rows.begin(), std::string(120, '.'));
    rows[0][70] = rows[0][90] = '#';
    tiles->SetRows(rows);
    std::vector<SceneObject*> out;
    for (int i = 0; i < 24; ++i) {
      auto* o = w.Object("Crate" + std::to_string(i), {static_cast<float>(i % 8) * 1.3f, 3.0f + i / 8 * 1.1f});
      w.Body(o);
      if (i % 3) w.Box(o, {0.9f, 0.7f});
      else w.Circle(o, 0.45f);
      o->SetRotation(static_cast<float>(i * 13));
      out.push_back(o);
    }
    auto* runner = w.Object("Runner", {-8, 2});
    w.Body(runner);
    w.Box(runner, {0.8f, 1.6f});
    runner->AddComponent<Runner>()->speed = 4;
    out.push_back(runner);
    return out;
  };
  PhysicsTestWorld a, b;
  auto oa = build(a), ob = build(b);
  for (int step = 0; step < 3000; ++step) {
    if (step % 200 == 0) {  // the same pushes, from game code, in both
      for (auto* set : {&oa, &ob})
        (*set)[static_cast<size_t>(step / 200 % 24)]->GetComponent<Rigidbody>()->AddImpulse({3, 8});
    }
    a.Step();
    b.Step();
  }
  for (size_t i = 0; i < oa.size(); ++i) {
    const Vec3 pa = oa[i]->GetPosition(), pb = ob[i]->GetPosition();
    EXPECT_EQ(std::memcmp(&pa, &pb, sizeof pa), 0) << oa[i]->GetName();
    const float ra = oa[i]->GetRotation(), rb = ob[i]->GetRotation();
    EXPECT_EQ(std::memcmp(&ra, &rb, sizeof ra), 0) << oa[i]->GetName();
  }
  EXPECT_NE(oa[0]->GetPosition(), (Vec3{0, 3, 0})) << "the scene did move";
}
