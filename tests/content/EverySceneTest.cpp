/*
 * Smoke test over the shipped assets: one engine loads each listed scene in turn and reports its
 * logged errors under that scene's name.
 */
#include <gtest/gtest.h>

#include "engine/Engine.hpp"

using namespace engine;

namespace {

// Every scene of the build loads and runs two seconds without an error.
TEST(EverySceneTest, LoadsAndRunsWithoutErrors) {
  Engine engine(EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets"});
  const auto names = engine.GetAssets().SceneNames();
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    std::vector<std::string> errors;
    const int sink = engine.GetLog().AddSink([&](LogLevel level, const std::string& m) {
      if (level == LogLevel::Error) errors.push_back(m);
    });
    engine.GetScenes().LoadScene(name);
    for (int i = 0; i < 120; ++i) engine.RunFrame(1.0 / 60);
    // The sink writes to this round's list, so it must go before the list does.
    engine.GetLog().RemoveSink(sink);
    for (auto& e : errors) ADD_FAILURE() << e;
  }
}

TEST(EverySceneTest, TheBuildStartsInTheStartScene) {
  Engine engine(EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets"});
  // Compares the project's setting only; no scene is loaded here.
  EXPECT_EQ(engine.GetAssets().Project().startScene, "StartScene");
}

}  // namespace
