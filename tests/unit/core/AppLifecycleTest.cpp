// Focus and background events as game code hears them.
#include <gtest/gtest.h>

#include "LogCapture.hpp"
#include "engine/App/InputScript.hpp"
#include "engine/Engine.hpp"

using namespace engine;

namespace {

TEST(AppLifecycle, PausingEventsLetEverythingGoBeforeListenersHearThem) {
  Engine engine;
  InputState& in = engine.GetInput();
  std::vector<std::string> heard;
  // Both start at the wrong answer, so a listener that never runs fails the checks below. Each
  // event overwrites them, so they keep what the last one saw.
  bool jumpHeldWhenHeard = true, axisAtRestWhenHeard = false;
  engine.GetLifecycle().AddListener([&](AppEvent e) {
    heard.push_back(AppEventName(e));
    jumpHeldWhenHeard = in.GetButton("Jump");
    axisAtRestWhenHeard = in.GetAxis("Horizontal") == 0;
  });
  engine.RunFrame(1.0 / 60);
  in.SetKey("Space", true);
  in.SetKey("Right", true);
  in.TouchDown(0, {100, 600});
  engine.RunFrame(1.0 / 60);
  engine.RunFrame(1.0 / 60);
  ASSERT_TRUE(in.GetButton("Jump"));
  ASSERT_GT(in.GetAxis("Horizontal"), 0);

  // Posted between frames, as the window's event loop does.
  engine.GetLifecycle().Post(AppEvent::WillEnterBackground);
  engine.GetLifecycle().Post(AppEvent::DidEnterBackground);
  EXPECT_TRUE(heard.empty()) << "listeners run inside the next frame, not from the event loop";
  // The state changes as soon as the event is posted; just the listeners wait for the frame.
  EXPECT_TRUE(engine.GetLifecycle().InBackground());
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(heard, (std::vector<std::string>{"will-enter-background", "did-enter-background"}));
  EXPECT_FALSE(jumpHeldWhenHeard);
  EXPECT_TRUE(axisAtRestWhenHeard);
  // The releases are edges of this frame, so a game sees them like a real let-go.
  EXPECT_TRUE(in.GetButtonUp("Jump"));
  EXPECT_TRUE(in.GetKeyUp("Right"));
  // The lifted finger is still listed in this frame, marked as ended, and not dropped unseen.
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.Touches()[0].phase, Touch::Phase::Ended);

  // Coming back pauses nothing and holds nothing.
  heard.clear();
  // Pressed before the event is posted, so that a release made for FocusGained would show. This
  // event does not pause, and the key has to survive it.
  in.SetKey("Left", true);
  engine.GetLifecycle().Post(AppEvent::FocusGained);
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(heard, (std::vector<std::string>{"focus-gained"}));
  EXPECT_TRUE(in.GetKey("Left"));
}

TEST(AppLifecycle, WhichEventsPause) {
  struct Case {
    AppEvent event;
    bool pauses;
  };
  const Case cases[] = {
      {AppEvent::FocusLost, true},    {AppEvent::WillEnterBackground, true},  {AppEvent::DidEnterBackground, true},
      {AppEvent::FocusGained, false}, {AppEvent::WillEnterForeground, false}, {AppEvent::DidEnterForeground, false}};
  // Asks the rule directly, with no engine or listener: the three events on the way out pause, the
  // three on the way back do not.
  for (auto& c : cases) EXPECT_EQ(Lifecycle::Pauses(c.event), c.pauses) << AppEventName(c.event);
}

TEST(AppLifecycle, AThrowingListenerIsLoggedAndTheOthersStillHear) {
  Engine engine;
  testing_support::LogCapture log(engine.GetLog());
  int heard = 0;
  // Added first, so that it throws before the counting listener has had its turn. The number
  // returned is what RemoveListener needs later.
  int first = engine.GetLifecycle().AddListener([](AppEvent) { throw std::runtime_error("boom"); });
  engine.GetLifecycle().AddListener([&](AppEvent) { ++heard; });
  engine.GetLifecycle().Post(AppEvent::FocusLost);
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(heard, 1);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].level, LogLevel::Error);
  // The exception's text comes first, then the kind of listener and the event it was hearing.
  EXPECT_EQ(log.lines[0].message, "boom [app listener, focus-lost]");
  // Removed listeners hear no more.
  engine.GetLifecycle().RemoveListener(first);
  engine.GetLifecycle().Post(AppEvent::FocusGained);
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(AppLifecycle, ScriptPostsAppEventsAndGamepadInput) {
  Engine engine;
  InputScript script = InputScript::Parse(R"(
@1 pad Start down
@2 pad Start up
@3 app background
@4 pad axis -0.8
@4 pad axisY 0.6
)");
  std::vector<std::string> heard;
  engine.GetLifecycle().AddListener([&](AppEvent e) { heard.push_back(AppEventName(e)); });
  long frame = 0;
  // The lambda holds frame by reference, so the loop's counter decides which script lines are due.
  // The counter must not move until the frame has run.
  engine.SetInputSource([&](InputState& in) { script.Apply(frame, in, nullptr, &engine.GetLifecycle()); });
  std::vector<bool> pauseDown;
  for (; frame < 5; ++frame) {
    engine.RunFrame(1.0 / 60);
    pauseDown.push_back(engine.GetInput().GetButtonDown("Pause"));
  }
  // Start acts as the Pause button. It is held from frame 1 to frame 2, but reads as down only in
  // the frame of the press.
  EXPECT_EQ(pauseDown, (std::vector<bool>{false, true, false, false, false}));
  // The single script word background posts both events, in this order.
  EXPECT_EQ(heard, (std::vector<std::string>{"will-enter-background", "did-enter-background"}));
  // Frame 4 is the last one run, so its axis values are still current.
  EXPECT_FLOAT_EQ(engine.GetInput().GetAxis("Horizontal"), -0.8f);
  EXPECT_EQ(engine.GetInput().GamepadStick(), (Vec2{-0.8f, 0.6f}));

  // Without a running game to post to, an app line is a clear error.
  InputScript lonely = InputScript::Parse("@0 app focus-lost\n");
  InputState in;
  // Parsing accepts the line; only Apply, called here without a lifecycle, can tell that there is
  // nowhere to post.
  EXPECT_THROW(lonely.Apply(0, in, nullptr), InputScriptError);
  // These fail while being parsed, before a frame runs: an unknown pad control, an axis value of
  // 2, an axis that is no number, an unknown app event and a missing one.
  for (const char* bad : {"@0 pad Nose down", "@0 pad axis 2", "@0 pad axis left", "@0 app sleep", "@0 app"})
    EXPECT_THROW(InputScript::Parse(bad), InputScriptError) << bad;
}

}  // namespace
