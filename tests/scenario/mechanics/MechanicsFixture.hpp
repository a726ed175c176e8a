/*
 * Builds a playable test level and gives tests the tools to drive it. The constructor links the
 * real assets into a temporary directory; Load writes a scene, creates the engine, attaches
 * listeners and runs a frame. Tests then move the character, run frames of 1/60 s and read the
 * counters. Load must come first, as the helpers that run frames or look up objects need its
 * engine. Errors logged on the way fail the test in TearDown.
 */
#pragma once
// A level of the real templates: the scene's services, a floor whose surface
// is at y = -3, the character, and the objects a test adds. Sounds and bus
// records are counted as they are dispatched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "EventSystem/Event/Audios/PlaySfxEvent.hpp"
#include "EventSystem/Event/InterruptorDisableEvent.hpp"
#include "EventSystem/Event/InterruptorEnableEvent.hpp"
#include "Services/EventDispatcherService.hpp"
#include "TempAssets.hpp"
#include "engine/Engine.hpp"

namespace mechanics_test {

// Load depends on the EventDispatcherProvider here, because it looks up the bus right after
// loading the scene.
inline const std::string SERVICES = R"({"name": "Services", "components": [
  {"type": "Injector"}, {"type": "EventDispatcherProvider"}, {"type": "SfxProvider"}, {"type": "DataProvider"},
  {"type": "CameraProvider"},
  {"type": "EffectProvider", "collectibleFragmentTemplate": "CollectibleFragment",
   "teleporterParticleTemplate": "TeleporterParticle", "dustEffectTemplate": "DustEffect",
   "bulletDestroyEffectTemplate": "BulletDestroyEffect", "refusedMarkTemplate": "RefusedMark"},
  {"type": "PlayerProvider"}, {"type": "PlayerEventSubscriber"}]})";

// Three empty rows hang below y = 0, so with tiles one unit high the solid fourth row has its top
// at -3.
inline const std::string FLOOR = R"({"name": "Ground", "layer": "Ground", "position": [-10, 0], "components": [
  {"type": "Tilemap", "rows": ["..............................................",
                               "..............................................",
                               "..............................................",
                               "##############################################"]}]})";

class MechanicsTest : public ::testing::Test {
 protected:
  MechanicsTest() {
    for (const char* dir : {"templates", "sprites", "animations", "sounds"})
      std::filesystem::create_directory_symlink(std::filesystem::path(WARPLING_SOURCE_DIR) / "assets" / dir,
                                                assets.Path() / dir);
    // The real project's layers and tags, starting on the test's own scene.
    std::ifstream in(std::filesystem::path(WARPLING_SOURCE_DIR) / "assets" / "project.json");
    std::string project(std::istreambuf_iterator<char>(in), {});
    const std::string start = "\"startScene\": \"StartScene\"";
    // The text must match project.json to the letter: otherwise find returns npos and replace
    // throws std::out_of_range before the test body runs.
    project.replace(project.find(start), start.size(), "\"startScene\": \"Test\"");
    assets.Write("project.json", project);
  }

  // Loads the level with `objects` (JSON objects, comma separated) and runs
  // one frame so that every first-enabled step has run.
  void Load(const std::string& objects, const std::string& player = R"([-8, -2.5])") {
    assets.Scene("Test", "{\"objects\": [" + SERVICES + "," + FLOOR +
                             R"(, {"template": "Player", "name": "Player", "position": )" + player + "}" +
                             (objects.empty() ? "" : "," + objects) + "]}");
    // A second Load in one test replaces the engine, so references from Find become invalid, while
    // the counters and errors carry on.
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{.assetsDir = assets.Path()});
    // Attached before the scene loads, so errors logged during loading count too.
    engine->GetLog().AddSink([this](engine::LogLevel level, const std::string& m) {
      if (level == engine::LogLevel::Error) errors.push_back(m);
    });
    engine->GetScenes().LoadScene("Test");
    auto* bus = engine->FindObjectOfType<EventDispatcherService>();
    ASSERT_NE(bus, nullptr);
    // The listeners go in before the first frame, so events sent in that frame are counted.
    bus->AddEventListener<PlaySfxEvent>([this](const PlaySfxEvent& e) { ++sounds[e.GetSfxName()]; });
    bus->AddEventListener<InterruptorEnableEvent>([this](const InterruptorEnableEvent&) { ++presses; });
    bus->AddEventListener<InterruptorDisableEvent>([this](const InterruptorDisableEvent&) { ++releases; });
    Frames(1);
  }
  // The message is evaluated when the check fails, and then the list has at least one entry for
  // front().
  void TearDown() override { EXPECT_TRUE(errors.empty()) << errors.front(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame(1.0 / 60);
  }
  // Rounds to the nearest frame: 1.9 s gives 114.5, which is cut to 114.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  // Returns the first match that is not about to be destroyed and throws when there is none, so a
  // misspelt name ends the test at once.
  engine::SceneObject& Find(const std::string& name) {
    engine::SceneObject* found = nullptr;
    engine->ForEachObject([&](engine::SceneObject& o) {
      if (!found && o.GetName() == name && !o.IsDestroyScheduled()) found = &o;
    });
    if (!found) throw std::runtime_error("no object " + name);
    return *found;
  }
  // Unlike Find, this does not skip objects scheduled for destruction, so false means that no
  // object of that name is visited any more.
  bool Exists(const std::string& name) {
    bool found = false;
    engine->ForEachObject([&](engine::SceneObject& o) { found = found || o.GetName() == name; });
    return found;
  }
  engine::SceneObject& Player() { return Find("Player"); }
  // Puts the character somewhere at rest; contacts follow at the next physics step.
  void Place(engine::Vec3 position);
  int ObjectCount() {
    int n = 0;
    engine->ForEachObject([&](engine::SceneObject&) { ++n; });
    return n;
  }

  testing_support::TempAssets assets;
  // Declared after assets, so it is destroyed before them.
  std::unique_ptr<engine::Engine> engine;
  std::vector<std::string> errors;
  std::map<std::string, int> sounds;
  int presses = 0, releases = 0;
};

}  // namespace mechanics_test
