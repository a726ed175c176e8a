/*
 * Switches the engine's one active scene. A request reads and parses its file at once, so a bad
 * file fails at the call, and leaves the document pending. ApplyPendingActivation builds a new
 * Scene from it, installs it and tells listeners and modules; an immediate request made outside a
 * frame applies itself, one made inside a frame waits. A scene from an outside file leaves its
 * path in activeFile_, and loading the active name again rereads that path.
 */
#include "engine/Core/SceneManager.hpp"

#include "LoadContext.hpp"
#include "World/TiledMap.hpp"
#include "engine/Core/Engine.hpp"

namespace engine {

namespace {
std::shared_ptr<SceneDocument> ReadScene(const std::filesystem::path& path, const std::string& name,
                                         const std::string& label) {
  auto doc = std::make_shared<SceneDocument>();
  doc->name = name;
  doc->file = label;
  doc->root = ParseJsonFile(path, label);
  return doc;
}

std::shared_ptr<SceneDocument> ReadOutsideFile(const std::string& path) {
  auto doc = ReadScene(path, std::filesystem::path(path).stem().string(), path);
  // A level saved by the Tiled map editor plays as it is.
  if (std::filesystem::path(path).extension() == ".tmj") doc->root = TiledMap::ToScene(doc->root, path);
  // A name inside the file wins over the file's stem, and is the one a later reload has to use.
  if (doc->root.is_object() && doc->root.contains("name") && doc->root["name"].is_string())
    doc->name = doc->root["name"].get<std::string>();
  return doc;
}
}  // namespace

const std::string& SceneManager::ActiveSceneName() const { return engine_.ActiveScene().GetName(); }
Scene& SceneManager::ActiveScene() const { return engine_.ActiveScene(); }
bool SceneManager::HasScene(const std::string& name) const {
  return engine_.GetAssets().HasScene(name) || ReloadsOutsideFile(name);
}

bool SceneManager::ReloadsOutsideFile(const std::string& name) const {
  return !activeFile_.empty() && name == ActiveSceneName();
}

std::shared_ptr<SceneDocument> SceneManager::Read(const std::string& name, std::string& outsideFile) const {
  // A scene from an outside file reloads from that file: a death in a
  // level being edited restarts the level being edited.
  if (ReloadsOutsideFile(name)) {
    outsideFile = activeFile_;
    return ReadOutsideFile(activeFile_);
  }
  outsideFile.clear();
  const auto path = engine_.GetAssets().ScenePath(name);  // refuses names outside the list
  return ReadScene(path, name, "scenes/" + name + ".json");
}

void SceneManager::LoadScene(const std::string& name) {
  pendingNow_ = Read(name, pendingNowFile_);
  if (!engine_.InFrame()) ApplyPendingActivation();
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->name_ = name;
  load->document = Read(name, load->file_);
  // The single scene: a newer load replaces one still waiting.
  pendingAsync_.clear();
  pendingAsync_.push_back(load);
  return load;
}

void SceneManager::LoadSceneFile(const std::string& path) {
  // Read first: if this throws, a request already waiting keeps its document and path.
  pendingNow_ = ReadOutsideFile(path);
  pendingNowFile_ = path;
  if (!engine_.InFrame()) ApplyPendingActivation();
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
  listeners_.push_back({nextListener_, std::move(listener)});
  return nextListener_++;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

// True only when a new scene was installed. A request is taken out before its build, so one that
// fails is not tried again on the next call.
bool SceneManager::ApplyPendingActivation() {
  std::shared_ptr<SceneDocument> doc;
  std::shared_ptr<SceneLoad> async;
  std::string file;
  if (pendingNow_) {
    doc = std::move(pendingNow_);
    file = pendingNowFile_;
    pendingNow_.reset();
    // An immediate load wins and drops a waiting asynchronous one, even if that was allowed to
    // activate.
    pendingAsync_.clear();
  } else if (!pendingAsync_.empty() && pendingAsync_.front()->allowed_) {
    async = pendingAsync_.front();
    pendingAsync_.clear();
    doc = async->document;
    file = async->file_;
  }
  if (!doc) return false;

  auto scene = std::make_unique<Scene>(engine_, doc->name);
  std::vector<SceneObject*> objects;
  {
    SceneBuilder builder(engine_, *scene);
    try {
      objects = builder.BuildScene(*doc);
    } catch (const LoadError& e) {
      // Outside a frame the caller gets the error. Inside one it is logged and the current scene
      // plays on, as nothing has been installed yet.
      if (!engine_.InFrame()) throw;
      engine_.GetLog().Error(e.what());
      if (async) async->error_ = *e.what() ? e.what() : "the scene could not be built";
      return false;
    }
  }
  if (async) {
    async->done_ = true;
    async->document.reset();
  }
  // Must come before InstallScene, after which the active name is the new scene's.
  previousScene_ = ActiveSceneName();
  engine_.InstallScene(std::move(scene));
  activeFile_ = file;
  arrivalNote_ = async ? async->note_ : "";
  engine_.Activate(objects);
  // A copy, so a listener may add or remove listeners while the loop runs; such changes count from
  // the next load.
  auto listeners = listeners_;
  for (auto& l : listeners) {
    try {
      l.fn(engine_.ActiveScene());
    } catch (const std::exception& e) {
      engine_.GetLog().Error(std::string(e.what()) + " [scene-loaded listener]");
    }
  }
  for (auto& m : engine_.Modules()) m->SceneActivated(engine_.ActiveScene());
  return true;
}

}  // namespace engine
