/*
 * Runs small made-up scenes through the scene-change service and checks which scene is loaded at
 * the end. A request puts a "FadeIn" object over the screen, EndFadeIn reports that this fade is
 * over, and the frame run after that makes the switch, so the tests call them in that order.
 * Requests come from button operations or straight from the service. The second fixture adds level
 * scenes and breaks some of them to follow the fallbacks.
 */
#include "Helpers/UIHelper.hpp"
#include "LevelWorld.hpp"
#include "LogCapture.hpp"
#include "Services/TransitionSceneService.hpp"

using namespace level_testing;

namespace {

class TransitionSceneTest : public LevelWorld {
 protected:
  // The two numbers given to WiredScene come back as the camera's x and y: the tests expect
  // overlays at (1, 1) in Menu and, before the camera moves, at (-4, 0.5) in Credit.
  TransitionSceneTest() {
    assets.Scene("StartScene", R"({"objects": [{"name": "Start", "components": [{"type": "StartSceneManager"}]}]})");
    assets.Scene("Menu", WiredScene(R"({"name": "Menu", "components": [{"type": "MenuManager"},
        {"type": "UIHelper"}, {"type": "SwitchButton"}]})",
                                    1, 1));
    assets.Scene("Credit", WiredScene(R"({"name": "Credits", "components": [{"type": "CreditManager"},
        {"type": "CreditCanvasHandler"}]})",
                                      -4, 0.5f));
    assets.Scene("Home", WiredScene(""));
  }
  // Looked up again at each call, because every Start or scene change can bring another service.
  // The result is dereferenced unchecked, so a scene holding one must be running.
  TransitionSceneService& Service() { return *engine->FindObjectOfType<TransitionSceneService>(); }
  // Calls an operation the way an interface button's binding does.
  void Press(const std::string& object, const std::string& component, const std::string& operation,
             const std::string& argument = "") {
    // An object without the named component gets no call and raises no failure here; a wrong name
    // shows only in the expectations that follow. The object and the operation themselves must
    // exist, as both are dereferenced.
    for (auto& c : Named(object)->GetAllComponents()) {
      if (c->GetDescription().name != component) continue;
      engine::ComponentDescription::Argument a;
      a.type = engine::ComponentDescription::ArgType::String;
      a.s = argument;
      c->GetDescription().FindOperation(operation)->invoke(*c, a);
    }
  }
};

TEST_F(TransitionSceneTest, TheStartSceneOpensTheMenuDirectlyAndTheMenuFadesItselfIn) {
  Start("StartScene");
  EXPECT_EQ(SceneName(), "Menu");
  EXPECT_EQ(engine->GetTime().TargetFrameRate(), 60);
  Frames(1);
  EXPECT_EQ(CountNamed("FadeIn"), 0) << "no fade on the way out of the start scene";
  engine::SceneObject* overlay = Named("FadeOut");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->GetParent(), Named("Main Camera"));
  EXPECT_EQ(overlay->GetPosition(), (engine::Vec3{1, 1, 0})) << "at the camera's x and y, depth 0";
}

TEST_F(TransitionSceneTest, TheFadeOutRidesWithTheCameraWhileTheFadeInStaysWhereItWasPut) {
  Start("Credit");
  engine::SceneObject* camera = Named("Main Camera");
  // The camera goes from x -4 to -2. The fade-out is its child and follows; the fade-in requested
  // next is placed at -2 without a parent, so the later move up by 3 leaves it at y 0.5.
  camera->Translate({2, 0, 0});
  EXPECT_EQ(Named("FadeOut")->GetPosition(), (engine::Vec3{-2, 0.5f, 0}));
  Press("Credits", "CreditCanvasHandler", "SwitchScene");
  engine::SceneObject* fadeIn = Named("FadeIn");
  ASSERT_NE(fadeIn, nullptr);
  EXPECT_EQ(fadeIn->GetParent(), nullptr);
  EXPECT_EQ(fadeIn->GetPosition(), (engine::Vec3{-2, 0.5f, 0}));
  camera->Translate({0, 3, 0});
  EXPECT_EQ(fadeIn->GetPosition(), (engine::Vec3{-2, 0.5f, 0}));
  EndFadeIn();
  Frames(1);
  EXPECT_EQ(SceneName(), "Menu");
}

TEST_F(TransitionSceneTest, TheLoadTakesOverOnlyWhenTheFadeInReportsItsEnd) {
  Start("Menu");
  Service().SwitchToScene("Home");
  // Ten seconds without a report show that no timer stands in for the end of the fade.
  Seconds(10);
  EXPECT_EQ(SceneName(), "Menu");
  EndFadeIn();
  EXPECT_EQ(SceneName(), "Menu") << "the switch happens at the end of the frame";
  Frames(1);
  EXPECT_EQ(SceneName(), "Home");
  EXPECT_EQ(CountNamed("FadeIn"), 0) << "the old scene's overlay goes with it";
}

TEST_F(TransitionSceneTest, OnlyTheFirstRequestOfASceneActs) {
  struct Case {
    const char* first;
    const char* second;
  };
  // Button targets, reloads and switches all share one service.
  for (const auto& c : {Case{"SwitchButton", "UIHelper"}, Case{"UIHelper", "reload"}, Case{"reload", "SwitchButton"}}) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    Start("Menu");
    // A reload has no target, so the name passed with it is ignored; the expected scene is then
    // Menu itself.
    auto request = [&](const std::string& how, const char* target) {
      if (how == "reload") Service().ReloadScene();
      else if (how == "UIHelper") Press("Menu", "UIHelper", "SwitchToScene", target);
      else Press("Menu", "SwitchButton", "SwitchSceneTo", target);
    };
    request(c.first, "Home");
    // The second request differs from the first in where it would lead, so the final scene tells
    // which one acted: Home then reload must give Home, and reload then Credit must give Menu.
    request(c.second, "Credit");
    EXPECT_EQ(CountNamed("FadeIn"), 1);
    EndFadeIn();
    // A second report of the same fade must not start another change.
    EndFadeIn();
    Frames(1);
    EXPECT_EQ(SceneName(), std::string(c.first) == "reload" ? "Menu" : "Home");
  }
}

TEST_F(TransitionSceneTest, AnUnknownSceneIsRefusedBeforeTheScreenIsCovered) {
  Start("Menu");
  // The exception comes out of the button call itself, before any overlay exists.
  EXPECT_THROW(Press("Menu", "SwitchButton", "SwitchSceneTo", "Nowhere"), std::invalid_argument);
  EXPECT_EQ(CountNamed("FadeIn"), 0);
  Press("Menu", "SwitchButton", "SwitchSceneTo", "Home");
  EXPECT_EQ(CountNamed("FadeIn"), 1) << "the refused request does not use up the scene's change";
  EndFadeIn();
  Frames(1);
  EXPECT_EQ(SceneName(), "Home");
}

}  // namespace

namespace {

// A scene that cannot be loaded, whether it cannot be read at the request or
// cannot be built when it is to take over, never leaves the screen covered:
// the game goes down the fallbacks with the reason for the scene it lands in.
class SceneFallbackTest : public TransitionSceneTest {
 protected:
  SceneFallbackTest() {
    assets.Scene("Level1", WiredScene(""));
    assets.Scene("Level2", WiredScene(""));
    assets.Scene("LevelMenu", WiredScene(""));
  }
};

// The first text is cut off, so it fails as JSON. The second is valid JSON and fails only when its
// objects are built, because no component has that type.
const char* UNREADABLE = R"({"objects": [)";
const char* UNBUILDABLE = R"({"objects": [{"name": "X", "components": [{"type": "NoSuchType"}]}]})";

TEST_F(SceneFallbackTest, ABrokenSceneGivesWayToTheLevelSelectThenTheTitle) {
  struct Case {
    const char* broken;  // what is broken, and how
    std::vector<std::pair<std::string, const char*>> files;
    const char* lands;
    const char* note;
  };
  // With both scenes broken, the note names the last one that failed, the level select, and not
  // the level first asked for.
  const Case cases[] = {
      {"Level2 unreadable", {{"Level2", UNREADABLE}}, "LevelMenu", "Level 2 could not be loaded"},
      {"Level2 unbuildable", {{"Level2", UNBUILDABLE}}, "LevelMenu", "Level 2 could not be loaded"},
      {"both unreadable",
       {{"Level2", UNREADABLE}, {"LevelMenu", UNREADABLE}},
       "Menu",
       "The level select could not be loaded"},
      {"both unbuildable",
       {{"Level2", UNBUILDABLE}, {"LevelMenu", UNBUILDABLE}},
       "Menu",
       "The level select could not be loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.broken);
    // The asset texts outlive a pass of the loop, so both scenes are made good again before this
    // case breaks its own.
    assets.Scene("Level2", WiredScene(""));
    assets.Scene("LevelMenu", WiredScene(""));
    for (auto& [scene, text] : c.files) assets.Scene(scene, text);
    Start("Level1");
    // Attached after Start, so the first captured line belongs to the switch. It must name Level2
    // even when the level select fails after it.
    testing_support::LogCapture log(engine->GetLog());
    Service().SwitchToScene("Level2");
    EndFadeIn();
    Frames(3);
    EXPECT_EQ(SceneName(), c.lands);
    EXPECT_EQ(engine->GetScenes().ArrivalNote(), c.note);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.front().message.find("scenes/Level2.json"), std::string::npos) << log.lines.front();
  }
}

TEST_F(SceneFallbackTest, WithNowhereLeftTheSceneStaysUncoveredAndCanAskAgain) {
  for (const char* broken : {UNREADABLE, UNBUILDABLE}) {
    SCOPED_TRACE(broken);
    // Menu is the last fallback, so when it is broken itself the game has to stay in LevelMenu.
    assets.Scene("Menu", broken);
    Start("LevelMenu");
    testing_support::LogCapture log(engine->GetLog());
    Service().SwitchToScene("Menu");
    EndFadeIn();
    Frames(3);
    EXPECT_EQ(SceneName(), "LevelMenu");
    EXPECT_EQ(CountNamed("FadeIn"), 0) << "the screen is uncovered again";
    Service().SwitchToScene("Level1");
    EndFadeIn();
    Frames(1);
    EXPECT_EQ(SceneName(), "Level1") << "the service is free for the next request";
  }
}

}  // namespace
