#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/App/InputScript.hpp"
#include "engine/Core/Math.hpp"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace solver {

struct SimulationSetup {
  std::filesystem::path assetsDir;
  std::string scene;              // a scene of the build's list, or
  std::string sceneFile;          // a scene file being edited
  std::filesystem::path dataDir;  // empty: settings in memory, as a fresh data folder starts
  uint64_t seed = 1;              // the headless runner's default
};

// The game as the headless runner plays it: an engine on the null backends,
// fixed frames of 1/60 s, input fed from a script the way the runner feeds it.
// The box around an object's own volumes, in the world.
struct Extent {
  engine::Vec2 min, max;
  bool Overlaps(const Extent& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  static std::optional<Extent> Of(const engine::SceneObject& object);
};

class Simulation {
 public:
  explicit Simulation(const SimulationSetup& setup);  // throws std::runtime_error if the scene does not load
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  static constexpr double FRAME = 1.0 / 60.0;

  // Replaces the input from the current frame on; commands of frames already run are dropped.
  void SetScript(const std::string& text);
  void RunFrame();
  long FramesRun() const { return frames_; }

  const std::string& StartScene() const { return startScene_; }
  std::string ActiveScene() const;
  // Scenes loaded after the first, in order (a death reloads the same one).
  const std::vector<std::string>& LaterScenes() const { return laterScenes_; }
  // The value of every write of `key`, in order.
  std::vector<std::string> Writes(const std::string& key) const;
  const std::vector<std::string>& Errors() const { return errors_; }

  // The character (the object tagged "Player"), if there is one.
  std::optional<engine::Vec2> PlayerPosition() const;
  engine::Vec2 PlayerVelocity() const;
  engine::SceneObject* Player() const;
  bool HasScene(const std::string& name) const;  // in the build's scene list
  // An active object of the active scene by name.
  engine::SceneObject* FindObject(const std::string& name) const;

 private:
  std::unique_ptr<engine::Engine> engine_;
  engine::InputScript script_;
  std::string startScene_;
  std::vector<std::string> laterScenes_;
  std::vector<std::pair<std::string, std::string>> writes_;
  std::vector<std::string> errors_;
  long frames_ = 0;
  int loads_ = 0;
};

}  // namespace solver
