/*
 * Checks how scenes follow one another: a direct load switches at once, a background load waits
 * for permission and switches at the end of a frame. It also pins down where the scene-loaded
 * listener comes among the callbacks, and which objects live on through a load.
 */
#include <gtest/gtest.h>

#include "Probe.hpp"
#include "TempAssets.hpp"
#include "engine/Engine.hpp"

using namespace engine;
using testing_support::CallLog;
using testing_support::Probe;
using testing_support::TempAssets;

namespace {

// Writes two scenes with one labelled probe each and clears the shared call log, which may hold
// entries from earlier tests.
struct TwoScenes : TempAssets {
  TwoScenes() {
    Scene("First", R"({"objects": [{"name": "F", "components": [{"type": "Probe", "label": "first"}]}]})");
    Scene("Second", R"({"objects": [{"name": "S", "components": [{"type": "Probe", "label": "second"}]}]})");
    CallLog().clear();
  }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  TwoScenes assets;
  // The order of the members matters: assets must be ready when this initialiser asks for its
  // path, and it is destroyed after the engine.
  Engine engine{EngineOptions{.assetsDir = assets.Path()}};
};

TEST_F(SceneManagerTest, HeldActivationWaitsUntilAllowed) {
  engine.GetScenes().LoadScene("First");
  auto load = engine.GetScenes().LoadSceneAsync("Second");
  for (int i = 0; i < 5; ++i) engine.RunFrame(0.02);
  EXPECT_EQ(engine.GetScenes().ActiveSceneName(), "First");
  EXPECT_FALSE(load->IsDone());
  load->AllowActivation();
  EXPECT_EQ(engine.GetScenes().ActiveSceneName(), "First");  // not before the end of the frame
  engine.RunFrame(0.02);
  EXPECT_EQ(engine.GetScenes().ActiveSceneName(), "Second");
  EXPECT_TRUE(load->IsDone());
  // One probe is left, the one of Second; First's went with its scene.
  EXPECT_EQ(engine.FindObjectsOfType<Probe>().size(), 1u);
}

TEST_F(SceneManagerTest, SceneLoadedComesAfterCreationAndBeforeFirstEnabled) {
  engine.GetScenes().AddSceneLoadedListener([](Scene& s) { CallLog().push_back("loaded " + s.GetName()); });
  engine.GetScenes().LoadScene("First");
  engine.RunFrame(0.02);
  ASSERT_GE(CallLog().size(), 4u);
  EXPECT_EQ(CallLog()[0], "first.OnCreate");
  EXPECT_EQ(CallLog()[1], "first.OnEnable");
  EXPECT_EQ(CallLog()[2], "loaded First");
  EXPECT_EQ(CallLog()[3], "first.OnStart");
}

TEST_F(SceneManagerTest, KeptObjectsSurviveLoadsAndTheRestGoes) {
  engine.GetScenes().LoadScene("First");
  auto* kept = engine.CreateObject("Music");
  kept->SetTag("Player");
  auto* child = engine.CreateObject("Child", kept);
  child->AddComponent<Probe>()->label = "kept";
  engine.KeepAcrossLoads(kept);
  Ref<SceneObject> keptRef(kept), first(engine.ActiveScene().RootObjects()[0]);
  engine.GetScenes().LoadScene("Second");
  EXPECT_TRUE(keptRef);
  // No frame has run since LoadScene, so the old scene's object is gone as soon as that call
  // returns.
  EXPECT_FALSE(first);
  EXPECT_EQ(engine.FindWithTag("Player"), kept);
  EXPECT_EQ(child->GetParent(), kept);
  std::vector<std::string> labels;
  for (auto* p : engine.FindObjectsOfType<Probe>()) labels.push_back(p->label);
  EXPECT_EQ(labels, (std::vector<std::string>{"kept", "second"}));  // ascending identity
}

TEST_F(SceneManagerTest, ANewerBackgroundLoadReplacesAWaitingOne) {
  engine.GetScenes().LoadScene("First");
  auto a = engine.GetScenes().LoadSceneAsync("Second");
  auto b = engine.GetScenes().LoadSceneAsync("First");
  // Allowing a must have no effect once b has replaced it; if a still went through, Second would
  // be active after the frame.
  a->AllowActivation();
  engine.RunFrame(0.02);
  EXPECT_EQ(engine.GetScenes().ActiveSceneName(), "First");
  b->AllowActivation();
  engine.RunFrame(0.02);
  EXPECT_TRUE(b->IsDone());
}

}  // namespace
