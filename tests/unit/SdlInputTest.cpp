// SdlInput fed synthetic SDL events, as SDL would deliver them.
#include <gtest/gtest.h>

#include "backends/sdl/SdlInput.hpp"

using namespace engine;

namespace {
// Sets the keycode but no scancode, so a key is known here by its symbol alone. The empty braces
// zero the rest of the event.
SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}
// x and y are fractions of the window, as SDL reports fingers. The default touch device is an
// ordinary one; passing SDL_MOUSE_TOUCHID marks the finger as SDL's copy of a mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
// Fills the button part of the event union, so it serves presses and releases. Passing
// SDL_TOUCH_MOUSEID as which marks the event as SDL's copy of a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}
// Pad 5 is the default here and in PadAxis, and the unplug event in the gamepad test must name the
// same id to release what these events pressed.
SDL_Event PadButton(Uint32 type, Uint8 button, SDL_JoystickID pad = 5) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.which = pad;
  e.cbutton.button = button;
  return e;
}
SDL_Event PadAxis(Sint16 value, SDL_JoystickID pad = 5) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  e.caxis.value = value;
  return e;
}

struct Fixture {
  SdlInput sdl;
  InputState in;
  // Fingers arrive as fractions, so the window size has to be known before the first one is
  // handled.
  Fixture() { in.SetWindowSize({1280, 720}); }
  // Events polled between frames, then the frame that sees them.
  void Frame(std::initializer_list<SDL_Event> events) {
    // Handle must claim even the events that change nothing: key repeats, SDL's pointer copies and
    // the motion of an unknown finger all pass through here.
    for (const SDL_Event& e : events) EXPECT_TRUE(sdl.Handle(e, in));
    in.BeginFrame(1.0f / 60);
    in.UpdateAxes(1.0f / 60);
  }
};
}  // namespace

TEST(SdlInput, KeysByTheirSdlNamesAndRepeatsIgnored) {
  Fixture f;
  f.Frame({Key(SDL_KEYDOWN, SDLK_RIGHT), Key(SDL_KEYDOWN, SDLK_c)});
  EXPECT_TRUE(f.in.GetKey("Right"));
  EXPECT_TRUE(f.in.GetKeyDown("C"));
  // Only the sign is checked for a key, while the stick's values in the gamepad test are exact.
  EXPECT_GT(f.in.GetAxis("Horizontal"), 0);
  f.Frame({Key(SDL_KEYDOWN, SDLK_c, true), Key(SDL_KEYUP, SDLK_RIGHT)});
  EXPECT_FALSE(f.in.GetKeyDown("C")) << "a held key's repeats are not presses";
  EXPECT_TRUE(f.in.GetKeyUp("Right"));
  f.Frame({Key(SDL_KEYDOWN, SDLK_SPACE)});
  EXPECT_TRUE(f.in.GetButtonDown("Jump"));
}

TEST(SdlInput, FingersBecomeSmallIdsInWindowPixels) {
  Fixture f;
  // The first id needs more than 32 bits, so it could not pass through a plain int; the touches
  // are numbered from 0 instead.
  const SDL_FingerID big = 0x7fff00001234LL, other = 99;
  f.Frame({Finger(SDL_FINGERDOWN, big, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, other, 0.1f, 0.9f)});
  ASSERT_EQ(f.in.TouchCount(), 2);
  EXPECT_EQ(f.in.Touches()[0].fingerId, 0);
  // 0.5 * 1280 = 640 and 0.25 * 720 = 180.
  EXPECT_EQ(f.in.Touches()[0].position, (Vec2{640, 180}));
  EXPECT_EQ(f.in.Touches()[1].fingerId, 1);
  f.Frame({Finger(SDL_FINGERMOTION, big, 0.75f, 0.5f), Finger(SDL_FINGERUP, other, 0.1f, 0.9f)});
  EXPECT_EQ(f.in.Touches()[0].position, (Vec2{960, 360}));
  EXPECT_EQ(f.in.Touches()[0].phase, Touch::Phase::Moved);
  // A lifted finger stays in the list for the frame that sees it go, so its end can be read.
  EXPECT_EQ(f.in.Touches()[1].phase, Touch::Phase::Ended);
  // A new finger takes the lowest free id again.
  f.Frame({Finger(SDL_FINGERDOWN, 1234, 0, 0)});
  // The ended touch has left the list by now, and the first finger still holds id 0, which leaves
  // 1 as the lowest free.
  ASSERT_EQ(f.in.TouchCount(), 2);
  EXPECT_EQ(f.in.Touches()[1].fingerId, 1);
  // Motion of a finger never seen going down is dropped.
  f.Frame({Finger(SDL_FINGERMOTION, 4242, 0.5f, 0.5f)});
  EXPECT_EQ(f.in.TouchCount(), 2);
}

TEST(SdlInput, EachPointerIsHandledOnce) {
  Fixture f;
  // A real touch with the mouse copy SDL makes of it.
  f.Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID)});
  EXPECT_EQ(f.in.TouchCount(), 1);
  // Were the copy counted too, one tap would act as both a touch and a click.
  EXPECT_FALSE(f.in.GetMouseButton());
  // A real click with the finger copy SDL makes of it.
  f.Frame({Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONUP, 640, 360, SDL_TOUCH_MOUSEID)});
  f.Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 50), Finger(SDL_FINGERDOWN, 0, 0.08f, 0.07f, SDL_MOUSE_TOUCHID)});
  EXPECT_TRUE(f.in.GetMouseButtonDown());
  // The finger copy lies at about (102, 50), so an exact (100, 50) shows the position came from
  // the mouse event.
  EXPECT_EQ(f.in.MousePosition(), (Vec2{100, 50}));
  EXPECT_EQ(f.in.TouchCount(), 0);
}

TEST(SdlInput, GamepadStickPadAndButtons) {
  Fixture f;
  f.Frame({PadAxis(32767)});
  EXPECT_FLOAT_EQ(f.in.GetAxis("Horizontal"), 1.0f);
  f.Frame({PadAxis(-16384)});
  // -16384 / 32767 is just past -0.5, hence the tolerance. The value also jumps straight from 1
  // within one frame, with no easing.
  EXPECT_NEAR(f.in.GetAxis("Horizontal"), -0.5f, 1e-4);
  f.Frame({PadAxis(1000)});
  // 1000 / 32767 is about 0.03.
  EXPECT_FLOAT_EQ(f.in.GetAxis("Horizontal"), 0) << "inside the dead zone";
  f.Frame({PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT)});
  // The stick still rests at 1000 from the frame before, so the whole deflection comes from the
  // d-pad.
  EXPECT_FLOAT_EQ(f.in.GetAxis("Horizontal"), -1.0f);
  f.Frame({PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
           PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
           PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X)});
  EXPECT_TRUE(f.in.GetButtonDown("Jump"));
  EXPECT_TRUE(f.in.GetButtonDown("Teleporter"));
  // The rest of the standard buttons by place, and the stick's y (up positive).
  SDL_Event stickY = PadAxis(-32767);
  // SDL counts a stick's y downwards, so the raw -32767 means fully up and must come out as +1.
  stickY.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  f.Frame({PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B),
           PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y),
           PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
           PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP), stickY});
  EXPECT_TRUE(f.in.GetButtonDown("Cancel"));
  EXPECT_TRUE(f.in.GetButtonDown("Restart"));
  EXPECT_TRUE(f.in.GetGamepadButtonDown("RightShoulder"));
  EXPECT_TRUE(f.in.GetGamepadButtonDown("DpadUp"));
  EXPECT_FLOAT_EQ(f.in.GamepadStick().y, 1.0f);
  // Unplugged while held: the jump is let go, nothing sticks.
  SDL_Event gone{};
  gone.type = SDL_CONTROLLERDEVICEREMOVED;
  gone.cdevice.which = 5;
  f.Frame({gone});
  // No release event for A was ever sent, so the removal itself has to let the button go, and must
  // also report it as a release for code that waits for one.
  EXPECT_FALSE(f.in.GetButton("Jump"));
  EXPECT_TRUE(f.in.GetButtonUp("Jump"));
  EXPECT_FLOAT_EQ(f.in.GetAxis("Horizontal"), 0);
}

TEST(SdlInput, OtherEventsAreNotInput) {
  SdlInput sdl;
  InputState in;
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // False tells the caller that the event was not taken as input.
  EXPECT_FALSE(sdl.Handle(e, in));
}

TEST(SdlInput, MouseInWindowPointsBecomesDrawingPixelsOnHighDpi) {
  Fixture f;
  f.in.SetWindowSize({2560, 1440});  // drawing pixels of a 1280x720-point window
  // The scale is drawing pixels per window point: 2560 / 1280 = 2 across and 1440 / 720 = 2 down,
  // so a click at (100, 50) lands on (200, 100).
  f.sdl.SetPointerScale({2, 2});
  f.Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 50)});
  EXPECT_EQ(f.in.MousePosition(), (Vec2{200, 100}));
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 640;
  motion.motion.y = 360;
  f.Frame({motion});
  EXPECT_EQ(f.in.MousePosition(), (Vec2{1280, 720}));
  // Fingers come as fractions of the window: the same spot, unscaled twice.
  f.Frame({Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f)});
  ASSERT_EQ(f.in.TouchCount(), 1);
  // 0.5 * 2560 = 1280 is already in drawing pixels; the pointer scale on top would give 2560.
  EXPECT_EQ(f.in.Touches()[0].position, (Vec2{1280, 720}));
}
