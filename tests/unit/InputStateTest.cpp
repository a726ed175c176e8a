/*
 * Feeds keys, pad, mouse and touch into an input state and checks what a game would read from it,
 * frame by frame. Events reach the state either inside a frame's feed step or between two frames,
 * and in both cases they count for the frame whose axes are updated next. Time is counted in
 * frames of 1/60 second, so the axis values are exact fractions. The script tests add a text
 * parser in front: its commands are applied in the feed step, and bad text must be refused with an
 * exception that names the line.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/App/InputScript.hpp"
#include "InputFrames.hpp"
#include "engine/Core/InputState.hpp"

using namespace engine;
using testing_support::Frame;

// The axis moves by 1/6 a frame toward its target. The first value is read after the frame of the
// press, so it is already 1/6, the fifth is 5/6, and the sixth reaches 1 and stays there.
TEST(InputState, HorizontalAxisRampsInSixFramesAndSnapsOnReversal) {
  InputState in;
  std::vector<float> values;
  Frame(in, [&] { in.SetKey("Right", true); });
  values.push_back(in.GetAxis("Horizontal"));
  for (int i = 0; i < 6; ++i) {
    Frame(in);
    values.push_back(in.GetAxis("Horizontal"));
  }
  EXPECT_NEAR(values[0], 1.0f / 6, 1e-5);
  EXPECT_NEAR(values[4], 5.0f / 6, 1e-5);
  EXPECT_FLOAT_EQ(values[5], 1.0f);
  EXPECT_FLOAT_EQ(values[6], 1.0f);
  // Reversing never drags through the old direction.
  Frame(in, [&] {
    in.SetKey("Right", false);
    in.SetKey("A", true);
  });
  // From 1, a plain ramp would give 5/6 here. The expected -1/6 shows the axis dropping to zero
  // first and then taking one step the new way.
  EXPECT_NEAR(in.GetAxis("Horizontal"), -1.0f / 6, 1e-5);
  // Both directions held cancel out; letting go returns to rest.
  Frame(in, [&] { in.SetKey("D", true); });
  // Opposite keys make the target 0, and one step from -1/6 gets there.
  EXPECT_NEAR(in.GetAxis("Horizontal"), 0, 1e-5);
  Frame(in, [&] {
    in.SetKey("D", false);
    in.SetKey("A", false);
  });
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0);
}

// Left stays held through the whole test, so each later value also shows that the pad outranks the
// keys. Unlike keys, the stick and the d-pad act at once: 0.7 and -1 are read in the very frame
// they are fed, with no ramp.
TEST(InputState, GamepadAxisWinsOutsideItsDeadZone) {
  InputState in;
  Frame(in, [&] {
    in.SetKey("Left", true);
    in.SetGamepadAxis(0.1f);
  });
  EXPECT_LT(in.GetAxis("Horizontal"), 0) << "inside the dead zone the keys steer";
  Frame(in, [&] { in.SetGamepadAxis(0.7f); });
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.7f);
  // The d-pad's buttons alone (as the script feeds them) steer, over the stick.
  Frame(in, [&] { in.SetGamepadButton("DpadLeft", true); });
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), -1.0f);
  Frame(in, [&] { in.SetGamepadButton("DpadRight", true); });
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.7f) << "both held: the stick steers";
  Frame(in, [&] { in.SetGamepadButton("DpadLeft", false); });
  // Only DpadRight is left, so it steers again, over the 0.7 still on the stick.
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1.0f);
}

TEST(InputState, PressFedBetweenFramesCountsForTheNextFrame) {
  InputState in;
  Frame(in);
  // Polled after the frame's input phase, as a window's event loop does.
  in.SetKey("Space", true);
  // Down and up arrive in the same gap. A state that kept only the latest position of the key
  // would lose this tap.
  in.SetKey("Space", false);
  in.MouseDown({10, 20});
  // Queries still answer for the frame that has ended, until the next one begins.
  EXPECT_FALSE(in.GetButtonDown("Jump"));
  Frame(in);
  EXPECT_TRUE(in.GetButtonDown("Jump"));
  EXPECT_TRUE(in.GetButtonUp("Jump"));
  // Both edges are reported for the one frame, yet the button isn't held, because the key was
  // already up when the frame began.
  EXPECT_FALSE(in.GetButton("Jump"));
  EXPECT_TRUE(in.GetMouseButtonDown());
  EXPECT_TRUE(in.GetMouseButton());
  Frame(in);
  EXPECT_FALSE(in.GetButtonDown("Jump"));
  EXPECT_FALSE(in.GetMouseButtonDown());
  // The mouse was never released, so it stays held after its down edge has passed.
  EXPECT_TRUE(in.GetMouseButton());
}

TEST(InputState, JumpAndTeleporterBindings) {
  struct Case {
    const char* key;
    bool pad;
    const char* query;
  };
  // Pad buttons other than the jump are asked for by a key's name: West answers as C and Start as
  // Escape. Each case gets a new state, so a press can't leak into the next.
  for (Case c :
       {Case{"Space", false, "Jump"}, Case{"Up", false, "Jump"}, Case{"W", false, "Jump"}, Case{"South", true, "Jump"},
        Case{"C", false, "C"}, Case{"West", true, "C"}, Case{"Start", true, "Escape"}}) {
    InputState in;
    Frame(in, [&] { c.pad ? in.SetGamepadButton(c.key, true) : in.SetKey(c.key, true); });
    const bool down = std::string(c.query) == "Jump" ? in.GetButtonDown("Jump") : in.GetKeyDown(c.query);
    EXPECT_TRUE(down) << c.key;
    // Nothing is fed here: the key is still held, but its down edge must last one frame only.
    Frame(in);
    const bool again = std::string(c.query) == "Jump" ? in.GetButtonDown("Jump") : in.GetKeyDown(c.query);
    EXPECT_FALSE(again) << c.key << " went down once";
  }
  // Two keys bound to one button: the up edge comes when the last of them lifts, not the first.
  InputState in;
  Frame(in, [&] {
    in.SetKey("Space", true);
    in.SetKey("W", true);
  });
  Frame(in, [&] { in.SetKey("Space", false); });
  EXPECT_FALSE(in.GetButtonUp("Jump")) << "W still holds the jump";
  Frame(in, [&] { in.SetKey("W", false); });
  EXPECT_TRUE(in.GetButtonUp("Jump"));
}

TEST(InputState, TapBetweenFramesIsSeenOnceAsEnded) {
  InputState in;
  Frame(in);
  in.TouchDown(3, {100, 200});
  // The finger is gone before a frame could see it. It is still listed for one frame, as Ended and
  // at the place where it lifted, so quick taps aren't lost.
  in.TouchUp(3, {110, 200});
  Frame(in);
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.Touches()[0].phase, Touch::Phase::Ended);
  EXPECT_EQ(in.Touches()[0].position, (Vec2{110, 200}));
  Frame(in);
  EXPECT_EQ(in.TouchCount(), 0);
}

// Everything a pointer did between two frames, in order, for the interface.
TEST(InputState, PointerActionsKeepTheirOrderWithinAFrame) {
  using K = PointerAction::Kind;
  constexpr int M = PointerAction::MOUSE;
  InputState in;
  Frame(in);
  // Polled between frames: they belong to the next one.
  in.TouchDown(0, {1, 1});
  in.MouseMove({9, 9});  // hovering: nothing
  in.MouseDown({2, 2});
  in.TouchMove(0, {3, 1});
  in.TouchMove(0, {4, 1});  // motion in a row keeps its end only
  in.TouchUp(0, {4, 1});
  in.TouchUp(0, {4, 1});    // a second lift of the same finger: nothing
  in.TouchMove(5, {1, 1});  // a finger never seen going down: nothing
  in.TouchDown(0, {7, 7});  // the same finger again: a new touch
  in.MouseUp({2, 3});
  EXPECT_TRUE(in.PointerActions().empty());
  Frame(in);
  // Mouse and finger share one list in the order they happened, told apart by id. The two moves of
  // finger 0 become one, ending at (4, 1).
  EXPECT_EQ(in.PointerActions(), (std::vector<PointerAction>{{K::Down, 0, {1, 1}},
                                                             {K::Down, M, {2, 2}},
                                                             {K::Move, 0, {4, 1}},
                                                             {K::Up, 0, {4, 1}},
                                                             {K::Down, 0, {7, 7}},
                                                             {K::Up, M, {2, 3}}}));
  Frame(in, [&] { in.ReleaseAll(); });
  // The mouse was already up, so only finger 0 is lifted, at its last known place.
  EXPECT_EQ(in.PointerActions(), (std::vector<PointerAction>{{K::Up, 0, {7, 7}}})) << "fed inside the frame: this one";
  Frame(in);
  EXPECT_TRUE(in.PointerActions().empty());
}

// One event a frame gives one phase a frame. The second frame feeds nothing, which is what makes a
// resting finger Stationary.
TEST(InputState, TouchPhasesFollowTheFinger) {
  InputState in;
  std::vector<Touch::Phase> phases;
  Frame(in, [&] { in.TouchDown(0, {1, 1}); });
  phases.push_back(in.Touches()[0].phase);
  Frame(in);
  phases.push_back(in.Touches()[0].phase);
  Frame(in, [&] { in.TouchMove(0, {5, 1}); });
  phases.push_back(in.Touches()[0].phase);
  Frame(in, [&] { in.TouchUp(0, {5, 1}); });
  phases.push_back(in.Touches()[0].phase);
  EXPECT_EQ(phases, (std::vector<Touch::Phase>{Touch::Phase::Began, Touch::Phase::Stationary, Touch::Phase::Moved,
                                               Touch::Phase::Ended}));
}

TEST(InputState, ReleaseAllLetsEverythingGo) {
  InputState in;
  Frame(in, [&] {
    in.SetKey("Right", true);
    in.SetGamepadButton("South", true);
    in.MouseDown({1, 1});
    in.TouchDown(0, {1, 1});
  });
  // Letting go makes ordinary releases, with up edges the game can see, rather than silently
  // clearing the state.
  Frame(in, [&] { in.ReleaseAll(); });
  EXPECT_FALSE(in.GetKey("Right"));
  EXPECT_FALSE(in.GetButton("Jump"));
  EXPECT_TRUE(in.GetButtonUp("Jump"));
  EXPECT_TRUE(in.GetMouseButtonUp());
  // One frame of Right had brought the axis to 1/6, so a single step is enough to reach rest.
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0);
  Frame(in);
  // The lifted finger is still listed in the frame of the release, so the count is checked one
  // frame later.
  EXPECT_EQ(in.TouchCount(), 0);
}

TEST(InputScript, DrivesTheStateFrameByFrameInWindowPixels) {
  // The text starts with a newline, so the parser also has to accept an empty line.
  InputScript script = InputScript::Parse(R"(
@0 key Right down
@0 touch 7 down 0.25 0.5
@2 touch 7 move 0.50 0.5
@3 key Right up
@3 touch 7 up 0.5 0.5
@4 mouse down 0.1 0.2
)");
  InputState in;
  // Script positions are fractions of the window, so its size has to be known before the first
  // command is applied: 0.25 of 1280 is 320 and 0.5 of 720 is 360.
  in.SetWindowSize({1280, 720});
  std::vector<float> axis;
  for (long f = 0; f < 6; ++f) {
    Frame(in, [&] { script.Apply(f, in, nullptr); });
    axis.push_back(in.GetAxis("Horizontal"));
    if (f == 0) {
      ASSERT_EQ(in.TouchCount(), 1);
      EXPECT_EQ(in.Touches()[0].fingerId, 7);
      EXPECT_EQ(in.Touches()[0].position, (Vec2{320, 360}));
    }
    if (f == 2) {
      EXPECT_EQ(in.Touches()[0].phase, Touch::Phase::Moved);
    }
    if (f == 3) {
      EXPECT_EQ(in.Touches()[0].phase, Touch::Phase::Ended);
    }
    if (f == 4) {
      EXPECT_EQ(in.TouchCount(), 0);
      EXPECT_TRUE(in.GetMouseButtonDown());
      EXPECT_EQ(in.MousePosition(), (Vec2{128, 144}));
    }
  }
  // Three frames of Right give 3/6. The release in frame 3 takes one step back, to 2/6.
  EXPECT_NEAR(axis[2], 0.5f, 1e-5);
  EXPECT_NEAR(axis[3], 2.0f / 6, 1e-5) << "the key went up in frame 3: the axis falls back";
}

// Broken lines are refused with their number and a short reason, however
// long they are (a key name of 50,000 characters once overflowed the stack).
TEST(InputScript, RefusesBrokenAndOverLongLinesWithTheirNumber) {
  const std::string longName(50000, 'A');
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"@0 key Right down\n@1 key " + longName + " down\n", "line 2: longer than 1000 characters"},
      {"@1 key " + std::string(500, 'A') + " down\n", "line 1: bad key name 'AAAA"},
      {"@1 key Ri-ght down\n", "line 1: bad key name 'Ri-ght'"},
      {"# a comment\n@x key Right down\n", "line 2: a command starts with @FRAME"},
      {"@1 touch 0 down 1.5 0\n", "line 1: '1.5' is not a fraction"},
      {"@1 jump\n", "line 1: unknown command 'jump'"},
      {"@1 " + std::string(900, 'z') + "\n", "line 1: unknown command 'zzz"},
  };
  for (const auto& c : cases) {
    try {
      InputScript::Parse(c.text);
      ADD_FAILURE() << c.text.substr(0, 60) << ": parsed";
    } catch (const InputScriptError& e) {
      const std::string m = e.what();
      // Just a part of the message is compared. For the 500-letter name that part has no closing
      // quote, as the name is quoted cut short.
      EXPECT_NE(m.find(c.message), std::string::npos) << m.substr(0, 200);
      EXPECT_LT(m.size(), 200u) << "the message quotes the line short";
    }
  }
  // The other side of both limits: a 32-letter key name is accepted, and the line, comment
  // included, stays just under 1000 characters.
  EXPECT_EQ(InputScript::Parse("@3 key " + std::string(32, 'K') + " down # " + std::string(900, '.')).LastFrame(), 3)
      << "a long name within bounds, a long comment";
}

// Every place of the pad by its name, each alone, and the stick's two axes.
TEST(InputScript, DrivesEveryGamepadPlaceAndBothStickAxes) {
  for (const char* place : InputState::GAMEPAD_BUTTONS) {
    const std::string p = place;
    InputScript script = InputScript::Parse("@0 pad " + p + " down\n@2 pad " + p + " up\n");
    InputState in;
    std::vector<bool> held;
    // Frame 1 has no command, so the place must stay held by itself until the release in frame 2.
    for (long f = 0; f < 3; ++f) {
      Frame(in, [&] { script.Apply(f, in, nullptr); });
      held.push_back(in.GetGamepadButton(p));
      if (f == 0) {
        EXPECT_TRUE(in.GetGamepadButtonDown(p)) << p;
        // Catches a name wired to two places, which checking the place alone would miss.
        for (const char* other : InputState::GAMEPAD_BUTTONS) {
          if (p == other) continue;
          EXPECT_FALSE(in.GetGamepadButton(other)) << p << " also held " << other;
        }
      }
    }
    EXPECT_EQ(held, (std::vector<bool>{true, true, false})) << p;
  }
  InputScript stick = InputScript::Parse("@0 pad axis 0.25\n@0 pad axisY -1\n@1 pad axisY 0\n");
  InputState in;
  Frame(in, [&] { stick.Apply(0, in, nullptr); });
  EXPECT_EQ(in.GamepadStick(), (Vec2{0.25f, -1}));
  Frame(in, [&] { stick.Apply(1, in, nullptr); });
  // Only axisY is sent in frame 1. The 0.25 must survive it, so a command may not reset the other
  // axis.
  EXPECT_EQ(in.GamepadStick(), (Vec2{0.25f, 0})) << "each axis is its own";
}

TEST(InputScript, RefusesUnknownGamepadLinesWithTheirNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"@0 pad Nose down", "line 1: unknown gamepad button 'Nose'"},
      {"@0 pad south down", "line 1: unknown gamepad button 'south'"},  // places are spelt as listed
      {"@0 pad A down", "line 1: unknown gamepad button 'A'"},          // by place, not by label
      {"@0 pad Dpad down", "line 1: unknown gamepad button 'Dpad'"},
      {"@0 pad axisZ 0.5", "line 1: unknown gamepad button 'axisZ'"},
      {"@0 pad North press", "line 1: unknown action 'press'"},
      {"@0 pad North", "line 1: usage: @N pad BUTTON down|up"},
      {"@0 pad axisY 1.5", "line 1: a stick position is a number from -1 to 1, got '1.5'"},
      {"@0 pad axisY up", "line 1: a stick position is a number from -1 to 1, got 'up'"},
      {"@0 pad North down\n@1 pad LeftShoulder down now", "line 2: usage"},
  };
  for (const auto& [text, message] : cases) {
    try {
      InputScript::Parse(text);
      ADD_FAILURE() << text << ": parsed";
    } catch (const InputScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(InputState, PauseIsEscapeOrStart) {
  InputState in;
  Frame(in, [&] { in.SetKey("Escape", true); });
  EXPECT_TRUE(in.GetButtonDown("Pause"));
  EXPECT_TRUE(in.GetButton("Pause"));
  Frame(in, [&] { in.SetGamepadButton("Start", true); });
  // Start went down while Escape was held, so the pause changes hands without an up edge.
  Frame(in, [&] { in.SetKey("Escape", false); });
  EXPECT_FALSE(in.GetButtonUp("Pause")) << "start still holds it";
  Frame(in, [&] { in.SetGamepadButton("Start", false); });
  EXPECT_TRUE(in.GetButtonUp("Pause"));
  Frame(in, [&] { in.SetGamepadButton("Start", true); });
  // After a full release, a new press gives a new down edge.
  EXPECT_TRUE(in.GetButtonDown("Pause"));
}

// What hides the on-screen controls and what brings them back.
TEST(InputState, LastDeviceFollowsPressesNotReleasesOrDrift) {
  InputState in;
  EXPECT_EQ(in.LastDevice(), InputDevice::None);
  EXPECT_TRUE(in.UsingPointer()) << "a phone shows its controls before the first touch";
  struct Step {
    const char* what;
    std::function<void()> feed;
    InputDevice device;
    bool pointer;
  };
  // The steps share one state and run in this order, so each expectation builds on what earlier
  // steps left held. Reordering them changes the results.
  const Step steps[] = {
      {"key down", [&] { in.SetKey("Right", true); }, InputDevice::Keyboard, false},
      {"touch",
       [&] {
         in.TouchDown(0, {10, 10});
       },
       InputDevice::Touch, true},
      {"key up", [&] { in.SetKey("Right", false); }, InputDevice::Touch, true},
      {"stick drift", [&] { in.SetGamepadAxis(0.1f); }, InputDevice::Touch, true},
      {"stick pushed", [&] { in.SetGamepadAxis(-0.9f); }, InputDevice::Gamepad, false},
      {"mouse moves",
       [&] {
         in.MouseMove({5, 5});
       },
       InputDevice::Gamepad, false},
      {"mouse press",
       [&] {
         in.MouseDown({5, 5});
       },
       InputDevice::Mouse, true},
      {"pad button", [&] { in.SetGamepadButton("South", true); }, InputDevice::Gamepad, false},
      {"touch ends",
       [&] {
         in.TouchUp(0, {10, 10});
       },
       InputDevice::Gamepad, false},
      {"held button pushed again",
       [&] {
         in.SetKey("W", true);
         // South is still down from an earlier step, so this is no new press and W, fed just
         // before, keeps the keyboard as the last device.
         in.SetGamepadButton("South", true);
       },
       InputDevice::Keyboard, false},
      {"focus lost", [&] { in.ReleaseAll(); }, InputDevice::Keyboard, false},
  };
  for (auto& s : steps) {
    Frame(in, s.feed);
    EXPECT_EQ(in.LastDevice(), s.device) << s.what;
    // The pointer counts as in use for touch, mouse and no device yet, but not for keyboard or
    // gamepad.
    EXPECT_EQ(in.UsingPointer(), s.pointer) << s.what;
  }
}
