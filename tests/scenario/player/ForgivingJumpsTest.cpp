// Forgiving jumps, an assist that is off by default: a jump pressed a little
// before landing, or a little after walking off a ledge, still takes off.
#include <gtest/gtest.h>

#include "EventSystem/Event/PlayerEvent/PlayerLeaveGroundEvent.hpp"
#include "Helpers/AssistOptions.hpp"
#include "SandboxFixture.hpp"

using player_tests::Sandbox;

namespace {

class ForgivingJumps : public Sandbox {
 protected:
  ForgivingJumps() {
    bus->AddEventListener<PlayerLeaveGroundEvent>([this](const PlayerLeaveGroundEvent&) { ++takeOffs; });
  }
  // Fed between frames: the press belongs to the next frame.
  void Tap() {
    engine.GetInput().SetKey("Space", true);
    engine.RunFrame(DT);
    engine.GetInput().SetKey("Space", false);
  }
  // Frames until the character's grounded state becomes `grounded`.
  int FramesUntil(bool grounded) {
    for (int n = 1; n < 300; ++n) {
      engine.RunFrame(DT);
      if (movement->IsGrounded() == grounded) return n;
    }
    ADD_FAILURE() << "never " << (grounded ? "landed" : "left the ground");
    return 0;
  }
  void Rest(engine::Vec2 at) {
    engine.GetInput().ReleaseAll();
    Place(at);
    Frames(30);
  }
  int takeOffs = 0;
};

// The top of the sandbox's block: its right edge is at x 29.
constexpr engine::Vec2 ON_BLOCK{28.3f, 0.51f};
constexpr engine::Vec2 ABOVE_FLOOR{0.5f, 0.0f};

TEST_F(ForgivingJumps, APressFiveFramesBeforeLandingOrAfterALedgeTakesOffOnlyWithTheAssist) {
  // Where the ground comes and goes, measured once without any press.
  Place(ABOVE_FLOOR);
  const int landing = FramesUntil(true);
  Rest(ON_BLOCK);
  engine.GetInput().SetKey("Right", true);
  const int offTheLedge = FramesUntil(false);
  ASSERT_GT(landing, 10);
  ASSERT_GT(offTheLedge, 1);

  for (bool on : {false, true}) {
    engine.GetSettings().SetInt(AssistOptions::FORGIVING_JUMPS, on ? 1 : 0);
    // A press five frames before the landing frame.
    Rest(ON_FLOOR);
    Place(ABOVE_FLOOR);
    takeOffs = 0;
    Frames(landing - 5 - 1);
    Tap();
    EXPECT_EQ(takeOffs, 0) << "still in the air";
    Frames(8);
    EXPECT_EQ(takeOffs, on ? 1 : 0) << (on ? "on" : "off") << ": pressed before landing";

    // A press five frames after the last frame on the block.
    Rest(ON_BLOCK);
    takeOffs = 0;
    engine.GetInput().SetKey("Right", true);
    Frames(offTheLedge - 1 + 5 - 1);
    Tap();
    Frames(3);
    EXPECT_EQ(takeOffs, on ? 1 : 0) << (on ? "on" : "off") << ": pressed after walking off the ledge";
    if (on) {
      EXPECT_GT(body->GetVelocity().y, 0) << "rising";
    }
  }
}

TEST_F(ForgivingJumps, NoJumpComesOutOfThinAirOrTwice) {
  engine.GetSettings().SetInt(AssistOptions::FORGIVING_JUMPS, 1);
  // A press long before landing is forgotten; a jump's own take-off is no ledge.
  Place({0.5f, 3.0f});
  Frames(12);
  Tap();
  FramesUntil(true);
  Frames(5);
  EXPECT_EQ(takeOffs, 0) << "pressed well before the landing";
  Rest(ON_FLOOR);
  takeOffs = 0;
  Tap();
  Frames(10);
  Tap();  // in the air, rising: no second jump from the ground left behind
  Frames(3);
  EXPECT_EQ(takeOffs, 1);
}

}  // namespace
