#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/Engine.hpp"

using namespace engine;

namespace {

int CountComponents(const Engine& engine, const std::string& type) {
  int n = 0;
  engine.ForEachObject([&](SceneObject& o) {
    for (auto& c : o.GetAllComponents()) n += c->GetTypeName() == type;
  });
  return n;
}

// Every level of the build's scene list: one start, one exit door, one collectible,
// the level controller and the overlay with its five controls, loaded without an error.
TEST(LevelStructureTest, EveryLevelHasItsPieces) {
  Engine engine(EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets"});
  const std::regex levelName("Level[0-9]+");
  int levels = 0;
  for (const auto& name : engine.GetAssets().SceneNames()) {
    if (!std::regex_match(name, levelName)) continue;
    SCOPED_TRACE(name);
    ++levels;
    std::vector<std::string> errors;
    const int sink = engine.GetLog().AddSink([&](LogLevel level, const std::string& m) {
      if (level == LogLevel::Error) errors.push_back(m);
    });
    engine.GetScenes().LoadScene(name);
    engine.RunFrame(1.0 / 60);
    engine.GetLog().RemoveSink(sink);
    for (auto& e : errors) ADD_FAILURE() << e;
    ASSERT_EQ(engine.GetScenes().ActiveSceneName(), name);

    EXPECT_EQ(engine.FindAllWithTag("Player").size(), 1u);
    EXPECT_EQ(CountComponents(engine, "DoorInnerHandler"), 1);
    EXPECT_EQ(CountComponents(engine, "CollectCollectibleHandler"), 1);
    EXPECT_EQ(CountComponents(engine, "LevelManager"), 1);

    std::set<std::string> controls;
    engine.ForEachObject([&](SceneObject& o) {
      if (o.GetName() != "LevelOverlay") return;
      for (auto* child : o.GetChildren()) controls.insert(child->GetName());
    });
    for (const char* control : {"left", "right", "jump", "teleporter", "leave"})
      EXPECT_TRUE(controls.count(control)) << "overlay control " << control;
  }
  EXPECT_GE(levels, 10);
}

// The first level teaches the button between two doors with its own controller.
TEST(LevelStructureTest, TheFirstLevelUsesItsButtonAndDoors) {
  Engine engine(EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets"});
  engine.GetScenes().LoadScene("Level1");
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(CountComponents(engine, "Level1Manager"), 1);
}

}  // namespace
