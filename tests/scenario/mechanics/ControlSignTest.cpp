/*
 * Checks which sprite a teaching sign shows as input arrives from keyboard, gamepad and touch, and
 * as time passes. Each device is pressed for one frame through InputState; the sprite name then
 * tells which set of pictures is active and whether its two frames alternate.
 */
#include "MechanicsFixture.hpp"
#include "engine/Core/InputState.hpp"
#include "engine/Render/SpriteRenderer.hpp"

using namespace mechanics_test;

namespace {

// A teaching sign follows the device of the last press, and its two frames
// take turns, also while the game is paused.
TEST_F(MechanicsTest, ASignShowsItsControlForTheDeviceUsedLastInTurns) {
  Load(R"({"template": "SignWarp", "name": "Sign", "position": [-4, -3]})");
  auto shown = [&] { return Find("Sign").GetComponent<engine::SpriteRenderer>()->GetSprite().Name(); };
  engine::InputState& input = engine->GetInput();
  EXPECT_EQ(shown(), "sign_warp_touch0") << "nothing pressed yet: the on-screen controls, as the overlay shows";
  Seconds(0.6);
  EXPECT_EQ(shown(), "sign_warp_touch1");

  const struct {
    const char* device;
    std::function<void()> press, release;
    const char* up;
    const char* pressed;
  } devices[] = {
      {"keyboard", [&] { input.SetKey("C", true); }, [&] { input.SetKey("C", false); }, "sign_warp_key0",
       "sign_warp_key1"},
      {"gamepad", [&] { input.SetGamepadButton("West", true); }, [&] { input.SetGamepadButton("West", false); },
       "sign_warp_pad0", "sign_warp_pad1"},
      {"touch",
       [&] {
         input.TouchDown(0, {640, 100});
       },
       [&] {
         input.TouchUp(0, {640, 100});
       },
       "sign_warp_touch0", "sign_warp_touch1"},
  };
  for (const auto& d : devices) {
    SCOPED_TRACE(d.device);
    d.press();
    Frames(1);
    d.release();
    const std::string now = shown();
    // Either frame is accepted, since the change of device can fall anywhere in the picture cycle;
    // the checks below compare with the one seen here.
    EXPECT_TRUE(now == d.up || now == d.pressed) << now;
    const std::string first = now;
    // 30 frames reach the other picture and 30 more return to the first, so each lasts about half
    // a second.
    Seconds(0.5);
    EXPECT_NE(shown(), first) << "the frames take turns";
    Seconds(0.5);
    EXPECT_EQ(shown(), first);
  }

  engine->GetTime().SetTimeScale(0);
  const std::string before = shown();
  // Frames go on running at time scale 0, so a timer on scaled time would leave the picture
  // unchanged.
  Seconds(0.5);
  EXPECT_NE(shown(), before) << "paused, the picture still moves";
  engine->GetTime().SetTimeScale(1);
}

}  // namespace
