#include <gtest/gtest.h>

#include <set>

#include "EventSystem/Event/Items/ShieldEnd.hpp"
#include "EventSystem/Event/PlayerEvent/PlayerDeath.hpp"
#include "Handlers/ShieldImmunityHandler.hpp"
#include "SandboxFixture.hpp"
#include "Services/PlayerService.hpp"
#include "engine/Animation/Animator.hpp"
#include "engine/Core/Time.hpp"
#include "engine/Physics/Collider.hpp"
#include "engine/Render/SpriteRenderer.hpp"

using player_tests::Sandbox;

namespace {

class Hazards : public Sandbox {
 protected:
  Hazards() {
    service = engine.FindObjectOfType<PlayerService>();
    bus->AddEventListener<PlayerDeathEvent>([this](const PlayerDeathEvent&) { ++deaths; });
    bus->AddEventListener<ShieldEnd>([this](const ShieldEnd&) { ++shieldEnds; });
  }
  bool Alive() { return engine.FindWithTag("Player") != nullptr; }
  float Opacity() { return player->GetComponentInChildren<engine::SpriteRenderer>()->GetColor().a; }
  // Frames until `seconds` of game time have passed since the start of the test.
  void Until(double seconds) {
    while (engine.GetTime().TimeSinceStart() + 1e-9 < seconds) engine.RunFrame(DT);
  }

  static constexpr engine::Vec2 SHIELD{4.5f, -2.49f};
  static constexpr engine::Vec2 SPEAR_TRAP{14.5f, -2.49f};
  PlayerService* service = nullptr;
  int deaths = 0, shieldEnds = 0;
};

TEST_F(Hazards, SpikesKillWithTheWholeFeedbackAndTheCharacterGoesAtTheEndOfTheFrame) {
  Place(SPIKES);
  engine.RunFrame(DT);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(Count("deathPlayer"), 1);
  EXPECT_EQ(ObjectsNamed("Bloodshed"), 10);
  EXPECT_FALSE(Alive());
  EXPECT_EQ(service->GetPlayer(), nullptr);
  EXPECT_FALSE(service->IsImmune());
  Frames(5);  // nothing holds a removed character
  EXPECT_EQ(deaths, 1);
}

TEST_F(Hazards, TwoHazardsEnteredInOneStepGiveTwoDeathsOfFeedback) {
  engine.Spawn("Spikes", {SPIKES.x, -2.5f, 0});
  Place(SPIKES);
  engine.RunFrame(DT);
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(Count("deathPlayer"), 2);
  EXPECT_EQ(ObjectsNamed("Bloodshed"), 20);
  EXPECT_FALSE(Alive());
}

TEST_F(Hazards, OnlyTheCharacterCountsAsATouch) {
  auto* crate = engine.CreateObject("Crate");
  crate->AddComponent<engine::Rigidbody>();
  crate->AddComponent<engine::BoxCollider>();
  crate->SetPosition({SPIKES.x, -1.5f, 0});
  Frames(30);
  EXPECT_EQ(deaths, 0);
}

TEST_F(Hazards, ShieldGivesThreeSecondsAndASecondPickUpDoesNotLengthenThem) {
  engine.Spawn("Shield", {-1.5f, -2.3f, 0});
  const double start = engine.GetTime().TimeSinceStart();
  Place(SHIELD);
  engine.RunFrame(DT);
  const double firstPickUp = engine.GetTime().TimeSinceStart();
  EXPECT_TRUE(service->IsImmune());
  EXPECT_FLOAT_EQ(Opacity(), 0.7f);
  auto* item = engine.FindObjectsOfType<ShieldImmunityHandler>().front();
  EXPECT_FALSE(item->IsAvailable());
  EXPECT_FALSE(item->GetSceneObject().FindChild("Sprite")->GetComponent<engine::SpriteRenderer>()->IsEnabled());

  Until(start + 1.0);
  Place({-1.5f, -2.49f});  // the other shield
  engine.RunFrame(DT);
  EXPECT_TRUE(service->IsImmune());

  Until(firstPickUp + 2.95);
  EXPECT_TRUE(service->IsImmune());
  EXPECT_GT(ObjectsNamed("PlayerAfterImage"), 0);
  Until(firstPickUp + 3.05);
  EXPECT_FALSE(service->IsImmune());
  EXPECT_FLOAT_EQ(Opacity(), 1.0f);
  EXPECT_EQ(shieldEnds, 1);
  EXPECT_TRUE(item->IsAvailable());
  Until(firstPickUp + 5);
  EXPECT_EQ(shieldEnds, 2);
  EXPECT_FALSE(service->IsImmune());
  EXPECT_EQ(deaths, 0);
}

// The shield's last half second flickers the character, so its end is no surprise.
TEST_F(Hazards, TheShieldFlickersForItsLastHalfSecond) {
  Place(SHIELD);
  engine.RunFrame(DT);
  const double pickUp = engine.GetTime().TimeSinceStart();
  std::set<float> before, ending;
  while (engine.GetTime().TimeSinceStart() < pickUp + 2.45) {
    before.insert(Opacity());
    engine.RunFrame(DT);
  }
  Until(pickUp + 2.52);
  while (engine.GetTime().TimeSinceStart() < pickUp + 2.98) {
    ending.insert(Opacity());
    engine.RunFrame(DT);
  }
  EXPECT_EQ(before, (std::set<float>{0.7f}));
  EXPECT_EQ(ending, (std::set<float>{0.25f, 0.7f}));
  EXPECT_TRUE(service->IsImmune()) << "only the look changes";
  Until(pickUp + 3.05);
  EXPECT_FALSE(service->IsImmune());
  EXPECT_FLOAT_EQ(Opacity(), 1.0f);
}

TEST_F(Hazards, AShieldThatEndsWhileInsideAHazardKillsThen) {
  Place(SHIELD);
  engine.RunFrame(DT);
  const double pickUp = engine.GetTime().TimeSinceStart();
  Place(SPIKES);
  Until(pickUp + 2.9);
  EXPECT_EQ(deaths, 0);
  EXPECT_TRUE(Alive());
  Until(pickUp + 3.1);
  EXPECT_EQ(shieldEnds, 1);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(Alive());
}

TEST_F(Hazards, LeavingBeforeTheShieldEndsSurvivesAndComingBackAfterItKills) {
  Place(SHIELD);
  engine.RunFrame(DT);
  const double pickUp = engine.GetTime().TimeSinceStart();
  Place(SPIKES);
  Frames(10);
  Place(ON_FLOOR);
  Until(pickUp + 3.2);
  EXPECT_EQ(shieldEnds, 1);
  EXPECT_EQ(deaths, 0);
  Place(SPIKES);
  engine.RunFrame(DT);
  EXPECT_EQ(deaths, 1);
}

TEST_F(Hazards, SpearRisesAfterItsArmingTimeAndKillsWhoStaysOnTheTrap) {
  engine::Animator* animator = nullptr;
  for (auto* a : engine.FindObjectsOfType<engine::Animator>())
    if (a->GetSceneObject().GetName() == "Spear") animator = a;
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->GetCurrentStateName(), "Down");
  // The tell: the socket glows red while the spear arms, and only then.
  engine::SceneObject* warn = animator->GetSceneObject().FindChild("Warn");
  ASSERT_NE(warn, nullptr);
  auto glow = [&] { return warn->GetComponent<engine::SpriteRenderer>()->GetColor().a; };
  EXPECT_EQ(glow(), 0);
  const double start = engine.GetTime().TimeSinceStart();
  Place(SPEAR_TRAP);
  engine.RunFrame(DT);
  engine.RunFrame(DT);
  EXPECT_EQ(animator->GetCurrentStateName(), "Arming");
  Until(start + 0.2);
  EXPECT_GT(glow(), 0.3f);
  EXPECT_EQ(deaths, 0);  // not deadly while down
  Until(start + 0.45);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(Alive());
  EXPECT_EQ(glow(), 0) << "the spear is up: the warning is over";
}

// Run across the trap and straight back, arriving as the spear is down again:
// the trap springs once per crossing, each time with its warning, and not
// again once the character has gone. One physics step a frame, so that the
// character's solid box is on the trap a step before its trigger box.
TEST_F(Hazards, ASpearTrapSpringsOncePerVisitAndNeverForNobody) {
  engine::Animator* animator = nullptr;
  for (auto* a : engine.FindObjectsOfType<engine::Animator>())
    if (a->GetSceneObject().GetName() == "Spear") animator = a;
  ASSERT_NE(animator, nullptr);
  int springs = 0;
  bool arming = false;
  auto step = [&](float x) {
    Place({x, SPEAR_TRAP.y});
    engine.RunFrame(engine::Time::PHYSICS_STEP);
    springs += animator->IsInState("Arming") && !arming;
    arming = animator->IsInState("Arming");
  };
  // 7.5 units a second: past the spear before it rises. Back on the trap
  // 1.6 s after first stepping on it, just after the spear came down.
  constexpr float STRIDE = 0.15f, START = 12;
  constexpr int OUT = 51;
  for (int i = 0; i <= OUT; ++i) step(START + STRIDE * static_cast<float>(i));
  for (int i = OUT; i >= 0; --i) step(START + STRIDE * static_cast<float>(i));
  for (int i = 0; i < 150; ++i) step(START);
  EXPECT_EQ(deaths, 0);
  EXPECT_TRUE(Alive());
  EXPECT_EQ(springs, 2);
  EXPECT_EQ(animator->GetCurrentStateName(), "Down");

  // A step onto the trap's edge while the spear is up, and off again before
  // it is down: nobody is left for that spring.
  constexpr float EDGE = 13.8f;  // on the trap, clear of the spear
  for (int i = 0; i < 3; ++i) step(EDGE);
  for (int i = 0; i < 25; ++i) step(START);
  ASSERT_EQ(animator->GetCurrentStateName(), "Raised");
  for (int i = 0; i < 3; ++i) step(EDGE);
  for (int i = 0; i < 150; ++i) step(START);
  EXPECT_EQ(springs, 3);
  EXPECT_EQ(deaths, 0);
}

}  // namespace
