// The named buttons of every action, the player's own keys, and presses the
// interface takes for itself.
#include <gtest/gtest.h>

#include "InputFrames.hpp"
#include "engine/Core/InputState.hpp"

using namespace engine;
using testing_support::Frame;

// Each case gets a fresh InputState, so no key of an earlier case is still held. Escape stands for
// both Pause and Cancel, and both are checked.
TEST(InputBindings, EveryNamedButtonFromItsKeysAndItsGamepadPlace) {
  struct Case {
    const char* key;
    bool pad;
    const char* button;
  };
  for (Case c : {Case{"C", false, "Teleporter"}, Case{"West", true, "Teleporter"}, Case{"R", false, "Restart"},
                 Case{"North", true, "Restart"}, Case{"Escape", false, "Pause"}, Case{"Start", true, "Pause"},
                 Case{"Return", false, "Submit"}, Case{"Space", false, "Submit"}, Case{"South", true, "Submit"},
                 Case{"Escape", false, "Cancel"}, Case{"East", true, "Cancel"}}) {
    InputState in;
    Frame(in, [&] { c.pad ? in.SetGamepadButton(c.key, true) : in.SetKey(c.key, true); });
    EXPECT_TRUE(in.GetButtonDown(c.button)) << c.key;
    // Nothing is fed here: the key stays held, but its press belongs to the frame before.
    Frame(in);
    EXPECT_FALSE(in.GetButtonDown(c.button)) << c.key << " went down once";
  }
}

TEST(InputBindings, ARebindingReplacesTheDefaultsAndAnEmptyOneBringsThemBack) {
  InputState in;
  // "Right" names an action here, while in SetKey below it names the arrow key. After this line L
  // steers right and the arrow does nothing.
  in.SetKeys("Right", {"L"});
  in.SetKeys("Jump", {"K"});
  Frame(in, [&] {
    in.SetKey("Right", true);
    in.SetKey("Space", true);
  });
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0) << "the old key no longer runs";
  EXPECT_FALSE(in.GetButtonDown("Jump"));
  Frame(in, [&] {
    in.SetKey("L", true);
    in.SetKey("K", true);
  });
  EXPECT_GT(in.GetAxis("Horizontal"), 0);
  EXPECT_TRUE(in.GetButtonDown("Jump"));
  // An empty list means the defaults, not an action without keys.
  in.SetKeys("Right", {});
  EXPECT_EQ(in.KeysOf("Right"), InputState::DefaultKeys("Right"));
  // The call changes nothing, so a player cannot lose the keys that work the menus.
  in.SetKeys("Submit", {"L"});
  EXPECT_EQ(in.KeysOf("Submit"), (std::vector<std::string>{"Return", "Keypad Enter", "Space"}))
      << "menu keys are fixed";
}

// A press the interface took is not seen again by the level behind it.
TEST(InputBindings, AConsumedPressIsGoneForEveryButtonItBelongsTo) {
  InputState in;
  Frame(in, [&] {
    in.SetKey("Space", true);
    in.SetGamepadButton("Start", true);
  });
  // Consuming works on the keys behind the button, not on its name: Space belongs to Submit, so
  // its press is gone for Jump too. Holding and releasing are left alone.
  in.ConsumeButtonDown("Submit");
  EXPECT_FALSE(in.GetButtonDown("Jump")) << "Space both submits and jumps";
  EXPECT_TRUE(in.GetButton("Jump")) << "still held";
  EXPECT_TRUE(in.GetButtonDown("Pause")) << "start is not part of Submit";
  Frame(in, [&] { in.SetKey("Space", false); });
  EXPECT_TRUE(in.GetButtonUp("Jump"));
}
