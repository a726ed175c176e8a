/*
 * Runs an animation controller written as JSON through real engine frames and checks its states,
 * triggers, clip events and tracks. The fixture loads a scene with one hero; tests set parameters,
 * step frames and then read the state name, the animated objects or the probe, which logs each
 * event it receives. Parameters take effect when a frame runs, so the order of setting and
 * stepping matters, and expected times are counted in frames of 1/60 s. The last tests feed broken
 * controller files to a scene load and search the error message.
 */
#include <gtest/gtest.h>

#include "TempAssets.hpp"
#include "engine/Animation/AnimationTrackTargets.hpp"
#include "engine/Animation/Animator.hpp"
#include "engine/Engine.hpp"
#include "engine/Render/SpriteRenderer.hpp"

using namespace engine;

namespace {

constexpr double DT = 1.0 / 60;

// Hears animation events.
class AnimProbe : public Component {
  WARPLING_COMPONENT(AnimProbe)
 public:
  std::vector<std::string> heard;  // "Op@frame" or "Op(arg)@frame"
  void Ping() { heard.push_back("Ping@" + std::to_string(GetTime().FrameCount())); }
  void Say(std::string s) { heard.push_back("Say(" + s + ")@" + std::to_string(GetTime().FrameCount())); }
  // Carries no frame number, so what is expected of it does not depend on the frame in which the
  // clip ends.
  void Count(int n) { heard.push_back("Count(" + std::to_string(n) + ")"); }
};

}  // namespace

WARPLING_REGISTER(AnimProbe) {
  // Clip events find operations by these strings, so they must match the "operation" values in
  // HERO.
  d.Operation("Ping", &AnimProbe::Ping);
  d.Operation("Say", &AnimProbe::Say);
  d.Operation("Count", &AnimProbe::Count);
}

namespace {

// A hero: idles (looping, an event each loop), jumps on a trigger (a clip
// that ends back in Idle), runs while "speed" > 0.5, dies from any state.
const char* HERO = R"({
  "parameters": {"speed": {"type": "float"}, "grounded": {"type": "bool", "default": true},
                 "jump": {"type": "trigger"}, "die": {"type": "trigger"}},
  "defaultState": "Idle",
  "states": {
    "Idle": {"length": 0.25, "loop": true, "events": [{"time": 0.1, "operation": "Ping"}],
             "tracks": [{"property": "sprite", "keys": [[0, "idle0"], [0.125, "idle1"]]}]},
    "Run": {"length": 0.5, "loop": true},
    "Jump": {"length": 0.5, "events": [{"time": 0.105, "operation": "Say", "argument": "up"},
                                       {"time": 0.5, "operation": "Count", "argument": 3}],
             "tracks": [{"property": "position", "target": "Body", "keys": [[0, [0, 0]], [0.5, [0, 2]]]},
                        {"property": "scale", "keys": [[0, [1, 1]], [0.5, [2, 3]]]},
                        {"property": "opacity", "keys": [[0, 1], [0.5, 0]]}]},
    "Fall": {"length": 1},
    "Destroy": {"length": 1}
  },
  "transitions": [
    {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "jump"}]},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "speed", "greater": 0.5}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "speed", "less": 0.5}]},
    {"from": "Jump", "to": "Fall", "exitTime": 1, "conditions": [{"parameter": "grounded", "equals": false}]},
    {"from": "Jump", "to": "Idle", "exitTime": 1},
    {"from": "any", "to": "Destroy", "conditions": [{"parameter": "die"}]}
  ]
})";

// The files are written before the engine is built, since sprites and scenes are read from them.
// assets is declared before engine, so the engine is destroyed first. animator and probe point
// into the loaded scene and must not be used after it is gone. No frame has run when a test body
// begins.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    assets.Write("animations/Hero.json", HERO);
    for (const char* name : {"idle0", "idle1"})
      assets.Write(std::string("sprites/") + name + ".txt", "palette:\nw = #ffffff\npixels:\nww\nww\n");
    assets.Scene("Level", R"({"objects": [{"name": "Hero", "components": [
        {"type": "Animator", "controller": "Hero"}, {"type": "AnimProbe"}, {"type": "SpriteRenderer"}],
        "children": [{"name": "Body", "position": [0, 0, 5]}]}]})");
    engine = std::make_unique<Engine>(EngineOptions{.assetsDir = assets.Path()});
    engine->GetScenes().LoadScene("Level");
    animator = engine->FindObjectOfType<Animator>();
    probe = engine->FindObjectOfType<AnimProbe>();
  }
  void Frames(int n, double dt = DT) {
    for (int i = 0; i < n; ++i) engine->RunFrame(dt);
  }
  // The scene must have a child called Body, as the result is dereferenced directly.
  SceneObject& Body() { return *animator->GetSceneObject().FindChild("Body"); }

  testing_support::TempAssets assets;
  std::unique_ptr<Engine> engine;
  Animator* animator = nullptr;
  AnimProbe* probe = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndATriggerMovesItOnce) {
  // The default state is entered by the first frame; until then the name is empty.
  EXPECT_EQ(animator->GetCurrentStateName(), "");
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  animator->SetTrigger("jump");
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Jump"));
  // At 60 frames a second the clip lasts 30 frames; the 31st keeps the check clear of rounding at
  // its end.
  Frames(31);  // the half-second clip ends: back to Idle...
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  Frames(5);  // ...and the trigger was used up on the way in
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ConditionsOnFloatsBoolsAndAnyState) {
  Frames(1);
  animator->SetFloat("speed", 0.5f);  // not greater
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  animator->SetFloat("speed", 0.9f);
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Run");
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.9f);
  animator->SetFloat("speed", 0.1f);
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");

  // At the end of Jump the bool chooses between two exits.
  animator->SetBool("grounded", false);
  animator->SetTrigger("jump");
  // One frame enters Jump and 31 more pass its 0.5 s. With grounded false both exits are open, and
  // the one to Fall, which is listed first, is taken.
  Frames(32);
  EXPECT_EQ(animator->GetCurrentStateName(), "Fall");
  EXPECT_FALSE(animator->GetBool("grounded"));

  // Any state, once: Destroy does not restart itself.
  animator->SetTrigger("die");
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Destroy");
  // Destroy lasts one second, so normalized time equals seconds and 30 frames give 0.5. Entering
  // the state again through the "any" transition would have set it back to 0.
  Frames(30);
  EXPECT_NEAR(animator->GetNormalizedTime(), 30 * DT, 1e-4);
}

TEST_F(AnimatorTest, AResetTriggerDoesNotFire) {
  Frames(1);
  animator->SetTrigger("jump");
  // Both calls fall between two frames, and transitions are tested while a frame runs, so the
  // trigger is never seen as set.
  animator->ResetTrigger("jump");
  Frames(2);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, AClipEventFiresOnTheFrameItsTimeIsPassedWithItsArgument) {
  Frames(1);
  animator->SetTrigger("jump");
  Frames(1);  // frame 2 enters Jump at time 0
  probe->heard.clear();
  Frames(6);  // time 6/60 = 0.1: not yet 0.105
  EXPECT_TRUE(probe->heard.empty());
  // Takes the clip from 0.1 to about 0.117 s, past 0.105. It is the ninth frame in all: 1 + 1 + 6
  // + 1.
  Frames(1);
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"Say(up)@9"}));
  // Jump reaches 0.5 s at frame 2 + 30 = 32, where Idle starts again at 0. Its Ping at 0.1 s is
  // due six frames later, at 38, and the run stops at 39, well before the next loop's Ping.
  Frames(30);  // the event at the clip's very end fires too, once; then Idle's own
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"Say(up)@9", "Count(3)", "Ping@38"}));
}

TEST_F(AnimatorTest, AFrameThatJumpsOverEventsFiresEachOnce) {
  Frames(1);
  animator->SetTrigger("jump");
  Frames(1);
  probe->heard.clear();
  // A single step from 0 to 0.25 never lands on 0.105, so events have to be matched against the
  // span a step covers, not against the time it ends on.
  engine->RunFrame(0.25);
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"Say(up)@3"}));
  // 0.25 + 0.3 = 0.55 passes the end at 0.5. Even if the 0.05 s left over went to Idle, that would
  // be short of its Ping at 0.1.
  animator->Advance(0.3f);  // over the end
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"Say(up)@3", "Count(3)"}));
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsOnEveryLoop) {
  probe->heard.clear();
  // The Ping at 0.1 s comes round again at 0.35, 0.6 and 0.85: four in the second.
  Frames(60);  // one second of a quarter-second loop
  EXPECT_EQ(probe->heard.size(), 4u);
  probe->heard.clear();
  animator->Advance(1.0f);  // the same second in one step (frames are capped at 0.25 s)
  EXPECT_EQ(probe->heard.size(), 4u);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, AnimationsStandStillAtTimeScaleZero) {
  // Stops at about 0.05 s, before the Ping at 0.1, so the probe has heard nothing when time is
  // halted.
  Frames(3);
  const float t = animator->GetNormalizedTime();
  engine->GetTime().SetTimeScale(0);
  // Half a second is two loops of Idle, so an animator that ignored the time scale would send
  // Pings here.
  Frames(30);
  EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), t);
  EXPECT_TRUE(probe->heard.empty());
  engine->GetTime().SetTimeScale(1);
  Frames(1);
  EXPECT_GT(animator->GetNormalizedTime(), t);
}

TEST_F(AnimatorTest, TracksMoveScaleAChildAndReachSpritesAndOpacity) {
  auto* sprite = animator->GetSceneObject().GetComponent<SpriteRenderer>();
  Frames(1);
  EXPECT_EQ(sprite->GetSprite().Name(), "idle0");
  Frames(7);  // 8/60 s > 0.125
  // Sprite keys switch at their time instead of blending; idle0 holds until 0.125 s.
  EXPECT_EQ(sprite->GetSprite().Name(), "idle1");
  animator->SetTrigger("jump");
  Frames(1);   // enters Jump at time 0
  // Number tracks blend in a straight line: Body's y goes from 0 to 2 and reads 1, the scale from
  // (1, 1) to (2, 3) reads (1.5, 2), and opacity from 1 to 0 reads 0.5 as the renderer's alpha. A
  // track without a target acts on the animator's own object.
  Frames(15);  // a quarter second: halfway
  const Vec3 body = Body().GetLocalPosition();
  EXPECT_NEAR(body.y, 1.0f, 1e-4);
  EXPECT_FLOAT_EQ(body.z, 5.0f);  // [x, y] keys leave z alone
  EXPECT_NEAR(animator->GetSceneObject().GetLocalScale().x, 1.5f, 1e-4);
  EXPECT_NEAR(animator->GetSceneObject().GetLocalScale().y, 2.0f, 1e-4);
  EXPECT_NEAR(sprite->GetColor().a, 0.5f, 1e-4);
}

TEST_F(AnimatorTest, MistakesWithParametersAreLoggedOnceAndIgnored) {
  std::vector<std::string> errors;
  engine->GetLog().AddSink([&](LogLevel level, const std::string& m) {
    if (level == LogLevel::Error) errors.push_back(m);
  });
  Frames(1);
  animator->SetTrigger("jmup");
  // The repeat must stay silent; otherwise a misspelt name set in every frame would flood the log.
  animator->SetTrigger("jmup");
  // A parameter keeps the type its file gives it: grounded is a bool, so a float is refused, not
  // converted.
  animator->SetFloat("grounded", 1);
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  // Fatal on a wrong count, because the next lines index the list.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("jmup"), std::string::npos);
  EXPECT_NE(errors[1].find("is a bool"), std::string::npos);
}

// ---------------------------------------------------------------- files

std::string ControllerError(const std::string& json, const std::string& field = "\"Broken\"") {
  // Returns the message of the LoadError, or an empty string when the scene loads. field is pasted
  // into the scene as raw JSON, so a string must bring its own quotes. The engine is built outside
  // the try: a broken controller is expected to surface when a scene uses it, not at start.
  testing_support::TempAssets assets;
  assets.Write("animations/Broken.json", json);
  assets.Scene("Level", R"({"objects": [{"name": "Thing", "components": [{"type": "Animator", "controller": )" + field +
                            "}]}]}");
  Engine engine(EngineOptions{.assetsDir = assets.Path()});
  try {
    engine.GetScenes().LoadScene("Level");
  } catch (const LoadError& e) {
    return e.what();
  }
  return "";
}

TEST(AnimatorControllerFileTest, BrokenFilesNameFileStateAndField) {
  // A valid piece without its outer braces. Cases wrap it in "{" and "}" and add one faulty
  // section, so the error can come only from that section.
  const std::string state = R"("states": {"A": {"length": 1}}, "defaultState": "A")";
  struct Case {
    std::string json;
    // Each of these must occur somewhere in the message, in any order, which leaves the exact
    // wording free.
    std::vector<const char*> mentions;
  };
  // Tracks, keys, events, transitions and conditions are numbered from 0 in the messages. In the
  // opacity case key 1 goes back from 0.5 to 0.2; in the position case key 0 lies at 2, beyond the
  // clip's length of 1. A transition with neither exitTime nor conditions is refused, and so is an
  // exitTime on one from "any".
  const Case cases[] = {
      {R"({"states": {"A": {"length": 1}}, "defaultState": "B"})", {"'defaultState'", "'B'"}},
      {R"({"states": {"A": {"length": 1, "lopo": true}}, "defaultState": "A"})", {"state 'A'", "'lopo'"}},
      {R"({"states": {"A": {}}, "defaultState": "A"})", {"state 'A'", "'length'", "missing"}},
      {R"({"states": {"A": {"length": 1, "tracks": [{"property": "colour", "keys": [[0, 1]]}]}},
           "defaultState": "A"})",
       {"state 'A': track 0", "'property'", "colour"}},
      {R"({"states": {"A": {"length": 1, "tracks": [{"property": "opacity", "keys": [[0.5, 1], [0.2, 0]]}]}},
           "defaultState": "A"})",
       {"state 'A': track 0", "'keys'", "key 1", "forward"}},
      {R"({"states": {"A": {"length": 1, "tracks": [{"property": "position", "keys": [[2, [0, 0]]]}]}},
           "defaultState": "A"})",
       {"track 0", "key 0", "outside"}},
      {R"({"states": {"A": {"length": 1, "events": [{"time": 0.5}]}}, "defaultState": "A"})",
       {"state 'A': event 0", "'operation'"}},
      {"{" + state + R"(, "transitions": [{"from": "A", "to": "C", "exitTime": 1}]})", {"transition 0", "'to'", "'C'"}},
      {"{" + state + R"(, "transitions": [{"from": "A", "to": "A"}]})", {"transition 0", "conditions"}},
      {"{" + state + R"(, "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "x"}]}]})",
       {"transition 0: condition 0", "'parameter'", "'x'"}},
      {"{" + state + R"(, "parameters": {"s": {"type": "float"}},
           "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "s", "equals": true}]}]})",
       {"condition 0", "is a float"}},
      {"{" + state + R"(, "parameters": {"t": {"type": "trigger"}},
           "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "t", "equals": true}]}]})",
       {"condition 0", "is a trigger"}},
      {"{" + state + R"(, "parameters": {"t": {"type": "int"}}})", {"parameter 't'", "'type'", "int"}},
      {"{" + state + R"(, "transitions": [{"from": "any", "to": "A", "exitTime": 1}]})",
       {"transition 0", "'exitTime'"}},
      {R"({"states": )", {"not valid JSON"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const std::string message = ControllerError(c.json);
    // Ends the whole test at the first text that loads, as there is no message left to search.
    ASSERT_FALSE(message.empty()) << "loaded";
    EXPECT_NE(message.find("animations/Broken.json"), std::string::npos) << message;
    EXPECT_NE(message.find("Thing"), std::string::npos) << message;  // and where it was used
    for (const char* m : c.mentions) EXPECT_NE(message.find(m), std::string::npos) << message;
  }
  // The file itself is valid here; only the name in the scene is misspelt.
  const std::string unknown = ControllerError(R"({"states": {"A": {"length": 1}}, "defaultState": "A"})", "\"Brokn\"");
  EXPECT_NE(unknown.find("unknown animation controller 'Brokn'"), std::string::npos) << unknown;
}

TEST(AnimatorControllerFileTest, SpriteNamesAreCheckedByTheRegisteredResolver) {
  // The game's own resolver: sprites of assets/sprites (here, none).
  std::string message = ControllerError(
      R"({"states": {"A": {"length": 1, "tracks": [{"property": "sprite", "keys": [[0, "hero_a"]]}]}},
          "defaultState": "A"})");
  EXPECT_NE(message.find("key 0: unknown sprite 'hero_a'"), std::string::npos) << message;

  // Replaces the sprite lookup with one that accepts any name beginning with "hero_": rfind from
  // position 0 can match only at the start. The call hands back the resolver it replaces, which
  // has to be kept for later.
  auto previous = AnimationTrackTargets::SetSpriteResolver([](Engine&, const std::string& name, const void*& handle) {
    handle = &name;
    return name.rfind("hero_", 0) == 0;
  });
  // hero_a, refused above, now passes as key 0, so the error moves on to key 1. That shows the
  // registered resolver is the one being asked.
  message = ControllerError(
      R"({"states": {"A": {"length": 1, "tracks": [{"property": "sprite", "keys": [[0, "hero_a"], [0.5, "villain"]]}]}},
          "defaultState": "A"})");
  // The resolver is set through the class, not on one engine, so it would stay in force for later
  // tests if it were not put back.
  AnimationTrackTargets::SetSpriteResolver(previous);
  EXPECT_NE(message.find("key 1: unknown sprite 'villain'"), std::string::npos) << message;
}

}  // namespace
