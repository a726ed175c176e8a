// Buttons: clicks on release, pressed and disabled looks, click bindings
// read and checked when a scene loads.
#include <gtest/gtest.h>

#include "AssetFolder.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/UI/Button.hpp"
#include "engine/UI/Canvas.hpp"
#include "engine/UI/Image.hpp"
#include "engine/UI/RectTransform.hpp"

using namespace engine;

namespace {

// Every operation but Fail appends its name and argument to one string, so a single comparison
// checks which handlers ran, in what order and with what values. Fail throws instead, to stand for
// a handler that breaks.
class ClickProbe : public Component {
  WARPLING_COMPONENT(ClickProbe)
 public:
  std::string heard;
  void Ping() { heard += "ping;"; }
  void Count(int n) { heard += "count " + std::to_string(n) + ";"; }
  void Scale(float f) { heard += "scale " + std::to_string(f) + ";"; }
  void Say(std::string s) { heard += "say " + s + ";"; }
  void Toggle(bool b) { heard += std::string("toggle ") + (b ? "on" : "off") + ";"; }
  void Fail() { throw std::runtime_error("broken handler"); }
};
// The bindings in the scenes below find the operations by these strings, so a name changed here
// has to change there too.
WARPLING_REGISTER(ClickProbe) {
  d.Operation("Ping", &ClickProbe::Ping);
  d.Operation("Count", &ClickProbe::Count);
  d.Operation("Scale", &ClickProbe::Scale);
  d.Operation("Say", &ClickProbe::Say);
  d.Operation("Toggle", &ClickProbe::Toggle);
  d.Operation("Fail", &ClickProbe::Fail);
}

// The binding text is pasted as it is between the brackets of onClick, so it can hold several
// objects parted by commas, or something that is no object at all. The object "Ok" carries the
// button but no ClickProbe, which one of the bad bindings relies on.
std::string SceneWithBinding(const std::string& binding) {
  return R"({"objects": [
    {"name": "Listener", "components": [{"type": "ClickProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Ok", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [0, 0], "offsetMax": [200, 100]},
        {"type": "Image"},
        {"type": "Button", "pressedSprite": "down", "disabledSprite": "off", "onClick": [)" +
         binding + R"(]}]}]}]})";
}

// A sprite of one white pixel is enough, as the tests compare sprites and their names, not what
// they look like.
const char* PIXEL = "palette:\nx = #ffffff\npixels:\nx\n";

// Each test starts with a loaded scene whose button has two bindings, Ping and then Count with 3.
// One complete click therefore leaves "ping;count 3;" in the probe, and a cancelled one leaves it
// empty.
class ButtonClicks : public ::testing::Test {
 protected:
  ButtonClicks() {
    assets_.Sprite("down", PIXEL);
    assets_.Sprite("off", PIXEL);
    assets_.Scene("Main", SceneWithBinding(R"({"target": "Listener", "component": "ClickProbe", "operation": "Ping"},
        {"target": "Listener", "component": "ClickProbe", "operation": "Count", "argument": 3})"));
    engine_ = std::make_unique<Engine>(EngineOptions{.assetsDir = assets_.Root()});
    engine_->GetScenes().LoadScene("Main");
    // One frame has already run when the test body starts, so what a test feeds is seen by its own
    // first Frame().
    engine_->RunFrame(1.0 / 60);
    probe_ = engine_->FindObjectOfType<ClickProbe>();
    button_ = engine_->FindObjectOfType<Button>();
  }
  void Frame() { engine_->RunFrame(1.0 / 60); }
  InputState& In() { return engine_->GetInput(); }
  // Declared before the engine so that it is destroyed after it: the folder outlives the engine
  // that was given its path.
  AssetFolder assets_;
  std::unique_ptr<Engine> engine_;
  // Not owned here: both point at components in the engine's scene.
  ClickProbe* probe_ = nullptr;
  Button* button_ = nullptr;
};

}  // namespace

// The button covers window x 0..200, y 620..720.
TEST_F(ButtonClicks, ClickWhenReleasedOverTheButtonItWentDownOn) {
  // The rectangle is 200 by 100 at the bottom left. Window y grows downwards, so heights 0 to 100
  // in a window 720 high become y 620 to 720, and 650 lies inside.
  In().TouchDown(0, {100, 650});
  Frame();
  EXPECT_TRUE(button_->IsPressed());
  EXPECT_EQ(probe_->heard, "");  // not on contact
  In().TouchUp(0, {100, 650});
  Frame();
  EXPECT_FALSE(button_->IsPressed());
  EXPECT_EQ(probe_->heard, "ping;count 3;");
}

TEST_F(ButtonClicks, SlidingOffCancelsAndSlidingBackRestores) {
  In().TouchDown(0, {100, 650});
  Frame();
  // y 300 is above the button. The finger is still down, but the button stops looking pressed
  // while the finger is away.
  In().TouchMove(0, {100, 300});
  Frame();
  EXPECT_FALSE(button_->IsPressed());
  In().TouchMove(0, {150, 700});
  Frame();
  EXPECT_TRUE(button_->IsPressed());
  In().TouchMove(0, {100, 300});
  Frame();
  // The finger had slid back on once, but where it is lifted decides, and that is outside, so
  // nothing is heard.
  In().TouchUp(0, {100, 300});
  Frame();
  EXPECT_EQ(probe_->heard, "");
  // Going down elsewhere and sliding on is no press either.
  In().TouchDown(1, {100, 300});
  Frame();
  In().TouchMove(1, {100, 650});
  Frame();
  // Finger 1 is lifted over the button yet does not click, because a press belongs to what lay
  // under the finger when it went down.
  In().TouchUp(1, {100, 650});
  Frame();
  EXPECT_EQ(probe_->heard, "");
  // The mouse clicks like a finger.
  In().MouseDown({10, 710});
  Frame();
  In().MouseUp({20, 700});
  Frame();
  // Had either touch above clicked as well, the string would hold the pair of calls more than
  // once.
  EXPECT_EQ(probe_->heard, "ping;count 3;");
}

TEST_F(ButtonClicks, NotInteractableShowsDisabledAndNeverClicks) {
  Image* image = button_->GetSceneObject().GetComponent<Image>();
  // ShownSprite takes the image's normal sprite and hands it back unless the button's state calls
  // for another one.
  EXPECT_EQ(button_->ShownSprite(image->GetSprite()), image->GetSprite());
  button_->SetInteractable(false);
  EXPECT_EQ(button_->ShownSprite(image->GetSprite()).Name(), "off");
  In().TouchDown(0, {100, 650});
  Frame();
  EXPECT_FALSE(button_->IsPressed());
  In().TouchUp(0, {100, 650});
  Frame();
  EXPECT_EQ(probe_->heard, "");
  // Made interactable again, the button answers the next touch with its pressed sprite, so the
  // ignored touch left nothing behind.
  button_->SetInteractable(true);
  In().TouchDown(0, {100, 650});
  Frame();
  EXPECT_EQ(button_->ShownSprite(image->GetSprite()).Name(), "down");
}

TEST_F(ButtonClicks, AFailingHandlerIsLoggedAndTheRestStillRun) {
  std::vector<std::string> errors;
  // The errors are expected here, so they are kept off the console and gathered by the sink below.
  engine_->GetLog().SetEchoToStderr(false);
  engine_->GetLog().AddSink([&](LogLevel level, const std::string& m) {
    if (level == LogLevel::Error) errors.push_back(m);
  });
  ComponentDescription::Argument none;
  OperationBinding fail{&probe_->GetSceneObject(), "ClickProbe", "Fail", none};
  // A null target plays an object that has gone since the binding was made. It has to end in a
  // logged error, not a crash.
  OperationBinding gone{nullptr, "ClickProbe", "Ping", none};
  ComponentDescription::Argument text;
  text.type = ComponentDescription::ArgType::String;
  text.s = "hi";
  // These three join the two bindings from the scene and run after them. Fail and the missing
  // target come before Say on purpose: "say hi;" at the end proves that neither stopped the list.
  button_->AddOnClick(fail);
  button_->AddOnClick(gone);
  button_->AddOnClick({&probe_->GetSceneObject(), "ClickProbe", "Say", text});
  button_->Click();
  EXPECT_EQ(probe_->heard, "ping;count 3;say hi;");
  // ASSERT rather than EXPECT, because the lines below index into the vector. The order of the
  // errors follows the order of the bindings.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("broken handler"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("target is gone"), std::string::npos) << errors[1];
}

// The scene writes 2 without a decimal point and Scale still gets a float, which std::to_string
// prints with six decimals as 2.000000. The calls come in the order of the bindings.
TEST(ButtonBindings, ArgumentsOfEveryKindReachTheOperation) {
  AssetFolder assets;
  assets.Sprite("down", PIXEL);
  assets.Sprite("off", PIXEL);
  assets.Scene("Main", SceneWithBinding(R"(
    {"target": "Listener", "component": "ClickProbe", "operation": "Scale", "argument": 2},
    {"target": "Listener", "component": "ClickProbe", "operation": "Say", "argument": "Menu"},
    {"target": "Listener", "component": "ClickProbe", "operation": "Toggle", "argument": false})"));
  Engine engine({.assetsDir = assets.Root()});
  engine.GetScenes().LoadScene("Main");
  engine.FindObjectOfType<Button>()->Click();
  EXPECT_EQ(engine.FindObjectOfType<ClickProbe>()->heard, "scale 2.000000;say Menu;toggle off;");
}

TEST(ButtonBindings, BadBindingsStopTheLoadNamingTheField) {
  struct Case {
    const char* binding;
    const char* expected;
  };
  // Covers an unknown component, operation, target and key, an argument that is absent, of the
  // wrong kind or not wanted, a target without the component, and a plain string in place of an
  // object. The expected text is only a part of the message.
  const Case cases[] = {
      {R"({"target": "Listener", "component": "Nope", "operation": "Ping"})", "unknown component type 'Nope'"},
      {R"({"target": "Listener", "component": "ClickProbe", "operation": "Pong"})",
       "ClickProbe has no operation 'Pong'"},
      {R"({"target": "Listener", "component": "ClickProbe", "operation": "Count"})", "needs a whole-number argument"},
      {R"({"target": "Listener", "component": "ClickProbe", "operation": "Count", "argument": 1.5})",
       "expected a whole number"},
      {R"({"target": "Listener", "component": "ClickProbe", "operation": "Say", "argument": 4})", "expected a text"},
      {R"({"target": "Listener", "component": "ClickProbe", "operation": "Ping", "argument": 1})", "takes no argument"},
      {R"({"target": "Ok", "component": "ClickProbe", "operation": "Ping"})", "object 'Ok' has no ClickProbe"},
      {R"({"target": "Nobody", "component": "ClickProbe", "operation": "Ping"})", "Nobody"},
      {R"({"target": "Listener", "component": "ClickProbe", "operation": "Ping", "arg": 1})", "unknown key 'arg'"},
      {R"("Listener.Ping")", "expected {"},
  };
  for (const Case& c : cases) {
    AssetFolder assets;
    assets.Sprite("down", PIXEL);
    assets.Sprite("off", PIXEL);
    assets.Scene("Main", SceneWithBinding(c.binding));
    Engine engine({.assetsDir = assets.Root()});
    try {
      engine.GetScenes().LoadScene("Main");
      // Reports a binding that was wrongly accepted and goes on, so one run shows every case that
      // fails.
      ADD_FAILURE() << "loaded: " << c.binding;
    } catch (const LoadError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.expected), std::string::npos) << what << "\nwanted: " << c.expected;
      // Whatever the fault, the message has to lead to the place: the field onClick and the scene
      // Main.
      EXPECT_NE(what.find("onClick"), std::string::npos) << what;
      EXPECT_NE(what.find("Main"), std::string::npos) << what;
    }
  }
}
