#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Scene;
struct SceneDocument;

// A scene loading in the background as the single scene; it replaces the
// current one at the end of the frame once activation is allowed.
class SceneLoad {
 public:
  void AllowActivation() { allowed_ = true; }
  bool ActivationAllowed() const { return allowed_; }
  bool IsDone() const { return done_; }
  const std::string& SceneName() const { return name_; }
  // The scene could not be built when it was to take over; the current
  // scene stays, and the error has been logged.
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  // A line for the scene that takes over: why the player was brought there.
  void SetArrivalNote(std::string note) { note_ = std::move(note); }

 private:
  friend class SceneManager;
  std::string name_, error_, note_;
  bool allowed_ = false, done_ = false;
  std::shared_ptr<SceneDocument> document;
  std::string file_;  // the outside file it comes from, if any
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  const std::string& ActiveSceneName() const;
  Scene& ActiveScene() const;
  // In the build's list, or the active scene when it came from an outside file.
  bool HasScene(const std::string& name) const;

  // Replaces the current scene at the end of this frame (at once if no frame runs).
  void LoadScene(const std::string& name);
  // Parses now, activates at the end of the first frame after AllowActivation().
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  // A scene file from outside the build's list (a level being edited).
  // Loading the active scene's name again reloads that file.
  void LoadSceneFile(const std::string& path);

  // Called after a new scene's creation callbacks and before its first-enabled ones.
  int AddSceneLoadedListener(std::function<void(Scene&)> listener);
  void RemoveSceneLoadedListener(int id);

  // The note the active scene's load carried; empty for none.
  const std::string& ArrivalNote() const { return arrivalNote_; }
  // The name of the scene the active one replaced; empty for the first. The
  // active scene's own name means it was loaded again (a restart).
  const std::string& PreviousSceneName() const { return previousScene_; }

  // Engine side: applies a pending activation; true if a scene was activated.
  bool ApplyPendingActivation();

 private:
  friend class Engine;
  bool ReloadsOutsideFile(const std::string& name) const;
  std::shared_ptr<SceneDocument> Read(const std::string& name, std::string& outsideFile) const;

  Engine& engine_;
  std::shared_ptr<SceneDocument> pendingNow_;
  std::string pendingNowFile_;
  std::string activeFile_;  // the outside file the active scene came from
  std::string arrivalNote_;
  std::string previousScene_;
  std::vector<std::shared_ptr<SceneLoad>> pendingAsync_;
  struct Listener {
    int id;
    std::function<void(Scene&)> fn;
  };
  std::vector<Listener> listeners_;
  int nextListener_ = 1;
};

}  // namespace engine
