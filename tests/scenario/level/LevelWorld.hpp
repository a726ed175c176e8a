#pragma once
// An engine over a small assets folder wired like the game's scenes: every
// scene holds the container and the eight providers, a camera, and whatever
// controller the test puts in it. The overlays carry no animation, so a test
// ends the fade-in itself (EndFadeIn), as the overlay's last frame would.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EventSystem/Event/Audios/PlaySfxEvent.hpp"
#include "EventSystem/Event/TransitionFadeInDoneEvent.hpp"
#include "Services/EventDispatcherService.hpp"
#include "TempAssets.hpp"
#include "engine/Engine.hpp"

namespace level_testing {

inline const char* SERVICES = R"({"name": "Services", "template": "Services"})";

inline std::string CameraAt(float x, float y) {
  return R"({"name": "Main Camera", "tag": "MainCamera", "position": [)" + std::to_string(x) + ", " +
         std::to_string(y) + R"(, -10], "components": [{"type": "Camera"}]})";
}

// A scene of the wired kind with extra objects (JSON, comma separated).
inline std::string WiredScene(const std::string& extra, float cameraX = 3, float cameraY = 2) {
  return R"({"objects": [)" + std::string(SERVICES) + ", " + CameraAt(cameraX, cameraY) +
         (extra.empty() ? "" : ", " + extra) + "]}";
}

inline const char* LEVEL_CONTROLLER = R"({"name": "Level", "components": [{"type": "LevelManager"}]})";

class Recorder : public engine::TraceSink {
 public:
  std::vector<std::string> music;
  std::vector<std::string> sfx;
  engine::Engine* engine = nullptr;
  void Music(const std::optional<std::string>& clip, float volume) override {
    char b[64];
    std::snprintf(b, sizeof b, "%.2f %s %.2f", engine->GetTime().TimeSinceStart(), clip.value_or("null").c_str(),
                  volume);
    music.push_back(b);
  }
  void Sfx(const std::string& name, float) override { sfx.push_back(name); }
};

class LevelWorld : public ::testing::Test {
 protected:
  static constexpr double DT = 0.05;  // a whole number of frames in every delay of the game

  LevelWorld() {
    assets.Write("project.json", R"({"layers": ["Default", "Ground", "Player", "UI"],
      "tags": ["Player", "PlayerFooter", "MainCamera", "SfxSubscriber", "BackgroundMusic"]})");
    assets.Template("FadeIn", R"({"name": "FadeIn", "components": [{"type": "FadeInTransitionHandler"}]})");
    assets.Template("FadeOut", R"({"name": "FadeOut"})");
    assets.Template("Services", R"({"name": "Services", "components": [
        {"type": "Injector"}, {"type": "EventDispatcherProvider"}, {"type": "MusicProvider"},
        {"type": "SfxProvider"}, {"type": "CameraProvider"}, {"type": "DataProvider"},
        {"type": "EffectProvider"}, {"type": "PlayerProvider"},
        {"type": "TransitionSceneProvider", "fadeInTransitionTemplate": "FadeIn",
         "fadeOutTransitionTemplate": "FadeOut"}]})");
  }
  ~LevelWorld() override {
    if (engine) engine->SetTrace(nullptr);
  }

  // A data folder keeps the settings on disk (empty: in memory).
  void Start(const std::string& scene, const std::filesystem::path& dataDir = {}) {
    heard.clear();
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{.assetsDir = assets.Path(), .dataDir = dataDir});
    recorder.engine = engine.get();
    engine->SetTrace(&recorder);
    engine->GetSettings().SetWriteListener([this](const std::string& key, const auto&) { writes.push_back(key); });
    engine->GetScenes().LoadScene(scene);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame(DT);
  }
  // Frames for that many seconds of game time.
  void Seconds(double s) { Frames(static_cast<int>(s / DT + 0.5)); }

  std::string SceneName() { return engine->GetScenes().ActiveSceneName(); }
  EventDispatcherService& Bus() { return *engine->FindObjectOfType<EventDispatcherService>(); }
  void Send(const IEvent& e) { Bus().DispatchEvent(e); }
  // Listens to the current scene's sound requests.
  void HearSfx() {
    Bus().AddEventListener<PlaySfxEvent>([this](const PlaySfxEvent& e) { heard.push_back(e.GetSfxName()); });
  }
  void EndFadeIn() { Send(TransitionFadeInDoneEvent()); }
  int CountNamed(const std::string& name) {
    int n = 0;
    engine->ForEachObject([&](engine::SceneObject& o) { n += o.GetName() == name && !o.IsDestroyScheduled(); });
    return n;
  }
  engine::SceneObject* Named(const std::string& name) {
    engine::SceneObject* found = nullptr;
    engine->ForEachObject([&](engine::SceneObject& o) {
      if (!found && o.GetName() == name) found = &o;
    });
    return found;
  }
  int Writes(const std::string& key) { return static_cast<int>(std::count(writes.begin(), writes.end(), key)); }

  testing_support::TempAssets assets;
  Recorder recorder;
  std::unique_ptr<engine::Engine> engine;
  std::vector<std::string> writes;
  std::vector<std::string> heard;
};

}  // namespace level_testing
