/*
 * Runs the player's movement rules in the live sandbox scene and reads the result from the body's
 * velocity, the movement's target speed, or the sounds and bus events counted. Input comes by two
 * routes: keyboard keys are set as state in the engine's input, while on-screen controls are enter
 * and exit events on the bus. A test gives input, runs frames, then reads. Zero-length frames show
 * a frame rule alone, with gravity and smoothing unable to alter the speed; frames of normal
 * length let physics carry the result on.
 */
#include <gtest/gtest.h>

#include "EventSystem/Event/Controls/MobileControllerEnterEvent.hpp"
#include "EventSystem/Event/Controls/MobileControllerExitEvent.hpp"
#include "EventSystem/Event/PlayerEvent/PlayerLeaveGroundEvent.hpp"
#include "EventSystem/Event/PlayerEvent/PlayerStartTouchGroundEvent.hpp"
#include "SandboxFixture.hpp"
#include "Services/PlayerService.hpp"
#include "engine/Animation/Animator.hpp"
#include "engine/Render/SpriteRenderer.hpp"

using player_tests::Sandbox;

namespace {

class Movement : public Sandbox {
 protected:
  // A control stays held after this until Release is called with the same name, however many
  // frames run between.
  void Press(const char* control) { bus->DispatchEvent(MobileControllerEnterEvent(control)); }
  void Release(const char* control) { bus->DispatchEvent(MobileControllerExitEvent(control)); }
  // A frame of zero length: the frame rules run, no physics step does.
  void FrameOnly() { engine.RunFrame(0); }
  engine::SpriteRenderer* Sprite() { return player->GetComponentInChildren<engine::SpriteRenderer>(); }
};

// 300 x 0.02 = 6 units/s, reached through the critically damped smoothing:
// one physics step per 0.02 s frame, the target set by the frame before.
TEST_F(Movement, RunSpeedBuildsUpThroughTheSmoothingCheckValues) {
  Press("right");
  // This frame only sets the target. GetHorizontalMovement reports that target, not the speed of
  // the body, so it reads 6 at once while the body first moves in the loop below.
  engine.RunFrame(0.02);
  EXPECT_FLOAT_EQ(movement->GetHorizontalMovement(), 6.0f);
  const float expected[] = {1.152f, 2.856f, 4.154f, 4.976f, 5.453f};
  for (float v : expected) {
    engine.RunFrame(0.02);
    EXPECT_NEAR(body->GetVelocity().x, v, 0.002f);
  }
}

// When both on-screen directions are held left wins, and either of them beats the keyboard. The
// target jumps straight to 6 or -6; the gradual build-up belongs to the body's speed.
TEST_F(Movement, DirectionFromKeyboardAndOnScreenControls) {
  struct Case {
    const char* name;
    bool keyRight, keyLeft, right, left;
    float target;
  };
  const Case cases[] = {
      {"idle", false, false, false, false, 0},
      {"on-screen right", false, false, true, false, 6},
      {"on-screen left", false, false, false, true, -6},
      {"left wins over right", false, false, true, true, -6},
      {"on-screen right overrides the keyboard's left", false, true, true, false, 6},
      {"on-screen left overrides the keyboard's right", true, false, false, true, -6},
  };
  auto& input = engine.GetInput();
  for (const Case& c : cases) {
    input.SetKey("Right", c.keyRight);
    input.SetKey("Left", c.keyLeft);
    if (c.right) Press("right");
    if (c.left) Press("left");
    // Twelve frames last 0.2 s. No frame runs between two cases, so this time must also cover what
    // the axis kept from the case before.
    Frames(12);  // the keyboard axis reaches full value after 0.1 s
    EXPECT_FLOAT_EQ(movement->GetHorizontalMovement(), c.target) << c.name;
    input.SetKey("Right", false);
    input.SetKey("Left", false);
    Release("right");
    Release("left");
  }
}

// Names are matched by case, so "Right" does not count as "right", and an unknown name leaves the
// target at 0.
TEST_F(Movement, ControlNamesAreExactAndOthersAreIgnored) {
  Press("Right");
  Press("teleporter");
  Frames(2);
  EXPECT_FLOAT_EQ(movement->GetHorizontalMovement(), 0.0f);
}

TEST_F(Movement, ReleaseCutsOnlyARise) {
  struct Case {
    float vy, after;
  };
  // A rise of 10 is cut to 6, while standing still and falling at -3 stay as they are. No press
  // comes first, so the release alone makes the cut.
  const Case cases[] = {{10, 6}, {0, 0}, {-3, -3}};
  for (const Case& c : cases) {
    body->SetVelocity({0, c.vy});
    Release("jump");
    FrameOnly();
    EXPECT_NEAR(body->GetVelocity().y, c.after, 1e-4) << c.vy;
  }
}

TEST_F(Movement, KeyboardJumpLaunchesAtJumpForceWithSoundAndOneTakeOff) {
  int takeOffs = 0, landings = 0;
  bus->AddEventListener<PlayerLeaveGroundEvent>([&](const PlayerLeaveGroundEvent&) { ++takeOffs; });
  bus->AddEventListener<PlayerStartTouchGroundEvent>([&](const PlayerStartTouchGroundEvent&) { ++landings; });
  engine.GetInput().SetKey("Space", true);
  FrameOnly();
  // The value is exact because the frame has no length: a physics step would already have let
  // gravity take some of the 14.
  EXPECT_FLOAT_EQ(body->GetVelocity().y, 14.0f);
  EXPECT_EQ(Count("jump"), 1);
  // Held down, the keyboard key does not jump again on landing.
  Frames(90);
  // The 90 frames last 1.5 s, enough to land and for a second jump to show up in these counts.
  EXPECT_EQ(takeOffs, 1);
  EXPECT_EQ(landings, 1);
  EXPECT_EQ(Count("landing"), 1);
  EXPECT_EQ(Count("jump"), 1);
}

// Unlike the keyboard key, a held on-screen jump fires again on each landing. The 150 frames last
// 2.5 s, so with jumps shorter than a second the take-offs fall at 0 s, before 1 s and before 2 s,
// which gives at least three.
TEST_F(Movement, HeldOnScreenJumpJumpsAgainOnEveryLanding) {
  int takeOffs = 0;
  bus->AddEventListener<PlayerLeaveGroundEvent>([&](const PlayerLeaveGroundEvent&) { ++takeOffs; });
  Press("jump");
  Frames(150);  // a full jump lasts under a second
  EXPECT_GE(takeOffs, 3);
  EXPECT_EQ(Count("jump"), takeOffs);
}

// Being moved off the floor is not a take-off: the leave-ground event stays at zero here, while
// the landing is still reported once.
TEST_F(Movement, FallingWithoutAJumpLandsOnceAndNeverTakesOff) {
  int takeOffs = 0, landings = 0;
  bus->AddEventListener<PlayerLeaveGroundEvent>([&](const PlayerLeaveGroundEvent&) { ++takeOffs; });
  bus->AddEventListener<PlayerStartTouchGroundEvent>([&](const PlayerStartTouchGroundEvent&) { ++landings; });
  Place({0.5f, 1.5f});
  Frames(90);
  EXPECT_EQ(takeOffs, 0);
  EXPECT_EQ(landings, 1);
  EXPECT_TRUE(movement->IsGrounded());
}

// The cap is applied by the frame rules, so -7.5 becomes -7 without a physics step. Either a lock
// or disabled movement is enough to leave the fall speed alone.
TEST_F(Movement, FallCapAppliesOnlyToAnUnlockedEnabledFrame) {
  Place({0.5f, 2});
  body->SetVelocity({0, -7.5f});
  FrameOnly();
  EXPECT_FLOAT_EQ(body->GetVelocity().y, -7.0f);

  movement->SetPlayerLock(true);
  body->SetVelocity({0, -7.5f});
  FrameOnly();
  EXPECT_FLOAT_EQ(body->GetVelocity().y, -7.5f);

  movement->SetPlayerLock(false);
  // The body still has the -7.5 set above, since the locked frame did not change it.
  movement->disableMovement();
  FrameOnly();
  EXPECT_FLOAT_EQ(body->GetVelocity().y, -7.5f);
}

TEST_F(Movement, FacingTurnsOnlyBeyondTheThreshold) {
  struct Case {
    float vx;
    bool flipped;
  };
  // Each case starts from the previous facing.
  const Case cases[] = {{-0.02f, true}, {0.01f, true}, {0.0f, true}, {0.02f, false}, {-0.01f, false}};
  for (const Case& c : cases) {
    body->SetVelocity({c.vx, 0});
    FrameOnly();
    EXPECT_EQ(Sprite()->GetFlipX(), c.flipped) << c.vx;
    EXPECT_EQ(engine.FindObjectOfType<PlayerService>()->IsFlipX(), c.flipped);
  }
}

TEST_F(Movement, LockHaltsAndUnlockRebuildsSpeed) {
  auto* service = engine.FindObjectOfType<PlayerService>();
  Press("right");
  Frames(30);
  service->LockPlayerControl();
  // Locking stops the sideways speed inside the call itself, before another frame runs.
  EXPECT_EQ(body->GetVelocity().x, 0.0f);
  Frames(30);
  EXPECT_NEAR(body->GetVelocity().x, 0.0f, 1e-4);
  EXPECT_TRUE(movement->IsGrounded());  // the probe still runs while locked
  // "right" was never released, so the speed comes back to 6 without a new press.
  service->UnlockPlayerControl();
  Frames(30);
  EXPECT_NEAR(body->GetVelocity().x, 6.0f, 0.01f);
}

TEST_F(Movement, DisabledKeepsItsLastSpeedUnlessAlsoLocked) {
  Press("right");
  Frames(30);
  movement->disableMovement();
  // The release comes after movement is disabled, so it is not read and the target stays at 6.
  Release("right");
  body->SetVelocity({3, 0});
  Frames(30);
  // No input read, but the physics step still pulls toward the last target.
  EXPECT_NEAR(body->GetVelocity().x, 6.0f, 0.01f);

  // Both off: the physics step leaves the speed alone even when the target changed.
  movement->SetPlayerLock(true);
  movement->ResetVelocity();
  // A speed of 3 is away from the old target of 6, so a physics step that still pulled would show
  // within the 10 frames.
  body->SetVelocity({3, 0});
  Frames(10);
  EXPECT_NEAR(body->GetVelocity().x, 3.0f, 1e-4);
}

// A release is remembered through locked frames and spent by the first unlocked one. That frame
// turns 10 into 6 rather than 14, so the earlier press left no jump behind; the frame after it
// leaves 10 alone.
TEST_F(Movement, AReleaseWhileLockedWaitsForTheNextRunningFrame) {
  movement->SetPlayerLock(true);
  Press("jump");
  Release("jump");  // both between two frames: no jump, a pending release
  FrameOnly();
  EXPECT_FLOAT_EQ(body->GetVelocity().y, 0.0f);
  body->SetVelocity({0, 10});
  FrameOnly();
  EXPECT_FLOAT_EQ(body->GetVelocity().y, 10.0f);
  movement->SetPlayerLock(false);
  FrameOnly();
  EXPECT_NEAR(body->GetVelocity().y, 6.0f, 1e-4);
  body->SetVelocity({0, 10});
  FrameOnly();
  EXPECT_FLOAT_EQ(body->GetVelocity().y, 10.0f);  // used up
}

}  // namespace

namespace {

TEST_F(Movement, LandingAndTakeOffRaiseDustAtTheFeetThatClearsItself) {
  Place({0.5f, 0});
  Frames(60);
  auto puffs = [&] {
    std::vector<engine::SceneObject*> out;
    engine.ForEachObject([&](engine::SceneObject& o) {
      // Objects already due for destruction can still be visited here, so they are left out of the
      // count.
      if (o.GetName() == "DustEffect" && !o.IsDestroyScheduled()) out.push_back(&o);
    });
    return out;
  };
  EXPECT_EQ(Count("landing"), 1);
  Frames(60);  // a puff lasts well under a second
  EXPECT_TRUE(puffs().empty());

  Press("jump");
  FrameOnly();
  Release("jump");
  // The list holds plain pointers, so it is used before another frame can destroy the puffs.
  const auto raised = puffs();
  ASSERT_EQ(raised.size(), 6u);
  for (auto* p : raised) {
    EXPECT_NEAR(p->GetPosition().x, 0.5f, 0.4f + 1e-4f);
    EXPECT_NEAR(p->GetPosition().y, FLOOR + 0.05f, 0.1f + 0.02f);  // the dust point, just above the soles
  }
  EXPECT_EQ(Count("landing"), 1);  // a take-off makes no landing sound
}

}  // namespace

namespace {

TEST_F(Movement, AnimationFollowsIdleRunRiseAndFall) {
  auto* animator = player->GetComponentInChildren<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  Frames(2);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  Press("right");
  Frames(20);
  EXPECT_EQ(animator->GetCurrentStateName(), "Run");
  engine.GetInput().SetKey("Space", true);
  Frames(10);
  EXPECT_EQ(animator->GetCurrentStateName(), "Rise");
  // By now 35 frames have passed since the key went down, which puts the player past the top of
  // the jump.
  Frames(25);
  EXPECT_EQ(animator->GetCurrentStateName(), "Fall");
  Release("right");
  // Idle needs both the landing and the loss of the running speed. Space is still held, but the
  // keyboard key does not start another jump.
  Frames(60);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

}  // namespace
