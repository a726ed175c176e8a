#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/App/Lifecycle.hpp"
#include "engine/App/Platform.hpp"
#include "engine/Core/Assets.hpp"
#include "engine/Core/Component.hpp"
#include "engine/Core/InputState.hpp"
#include "engine/Core/Log.hpp"
#include "engine/Core/Module.hpp"
#include "engine/Core/Random.hpp"
#include "engine/Core/Routine.hpp"
#include "engine/Core/RunCounters.hpp"
#include "engine/Core/Scene.hpp"
#include "engine/Core/SceneManager.hpp"
#include "engine/Core/SceneObject.hpp"
#include "engine/Core/SettingsStore.hpp"
#include "engine/Core/Time.hpp"
#include "engine/Core/TraceSink.hpp"

namespace engine {

struct NativeWindow;

struct EngineOptions {
  std::filesystem::path assetsDir = "assets";
  std::filesystem::path dataDir;  // empty: settings kept in memory only
  uint64_t seed = 1;
  bool headless = true;  // null video and audio backends
  int windowWidth = 1280, windowHeight = 720;
  // A phone (or a browser tab) has no way for a game to quit: the main menu
  // shows no Quit button there. The desktop builds can.
  bool canQuit = Platform::BUILD_CAN_QUIT;
  NativeWindow* window = nullptr;  // what the window runner draws in; none headless
};

// The game's world: scenes and their objects, the frame loop, time,
// randomness, input, settings, and the plugged-in modules.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static const char* Version();

  const EngineOptions& Options() const { return options_; }
  Log& GetLog() { return log_; }
  Time& GetTime() { return time_; }
  Random& GetRandom() { return random_; }
  InputState& GetInput() { return input_; }
  // Focus and background: listen here to pause a level when the app goes away.
  Lifecycle& GetLifecycle() { return lifecycle_; }
  SettingsStore& GetSettings() { return *settings_; }
  RunCounters& GetRunCounters() { return runCounters_; }
  Assets& GetAssets() { return *assets_; }
  SceneManager& GetScenes() { return scenes_; }
  Scene& ActiveScene() { return *activeScene_; }
  Scene& PersistentScene() { return *persistent_; }
  TraceSink& GetTrace() { return *trace_; }
  void SetTrace(TraceSink* trace) { trace_ = trace ? trace : &nullTrace_; }
  UiQuery* GetUiQuery() { return uiQuery_; }
  void SetUiQuery(UiQuery* query) { uiQuery_ = query; }
  // Feeds input at the start of every frame (SDL events or an input script).
  void SetInputSource(std::function<void(InputState&)> source) { inputSource_ = std::move(source); }

  template <class M> M& GetModule() {
    for (auto& m : modules_)
      if (auto* t = dynamic_cast<M*>(m.get())) return *t;
    throw std::logic_error("no module " + DemangledName(typeid(M)));
  }
  template <class M> M* FindModule() {
    for (auto& m : modules_)
      if (auto* t = dynamic_cast<M*>(m.get())) return t;
    return nullptr;
  }
  void AddModule(std::unique_ptr<Module> module) { modules_.push_back(std::move(module)); }
  const std::vector<std::unique_ptr<Module>>& Modules() const { return modules_; }

  // ---- objects ----
  SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
  // A copy of a template at a position, unrotated, at the top level or under `parent`.
  // Refused (a LoadError) when the callback asking for it runs on a copy of
  // that same template, or of one spawned from it: a loop that would fill the
  // scene.
  SceneObject* Spawn(const TemplateRef& templ, Vec3 position, SceneObject* parent = nullptr);
  SceneObject* Spawn(const std::string& templateName, Vec3 position, SceneObject* parent = nullptr);
  // A copy that is only for show (dust, sparks): with the scene full it is
  // left out with a warning, and the caller goes on; nullptr then.
  SceneObject* SpawnEffect(const TemplateRef& templ, Vec3 position);
  // Removal takes effect at the end of the frame.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  void KeepAcrossLoads(SceneObject* object);
  // Active objects of the active and the persistent scene.
  SceneObject* FindWithTag(const std::string& tag) const;
  std::vector<SceneObject*> FindAllWithTag(const std::string& tag) const;
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachObject([&](SceneObject& o) {
      if (!includeInactive && !o.IsActiveInHierarchy()) return;
      for (auto& c : o.GetAllComponents())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    });
    return out;
  }
  template <class T> T* FindObjectOfType(bool includeInactive = false) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  // Objects of the active scene, then the persistent one, by instance id.
  void ForEachObject(const std::function<void(SceneObject&)>& fn) const;

  // ---- the frame ----
  void RunFrame(double unscaledDt);
  bool InFrame() const { return inFrame_; }
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Runs one callback; an exception is logged at error level with the
  // component and callback named, and the caller goes on.
  template <class F> void Invoke(Component& component, const char* callback, F&& fn) {
    Component* outer = running_;
    running_ = &component;
    try {
      fn();
    } catch (const std::exception& e) {
      ReportCallbackError(component, callback, e.what());
    } catch (...) {
      ReportCallbackError(component, callback, "unknown error");
    }
    running_ = outer;
  }
  void ReportCallbackError(Component& component, const char* callback, const std::string& what);

  // ---- engine side ----
  void StartRoutine(Component& owner, Routine routine);
  void StopRoutines(Component& owner);
  void FlushPendingStarts();
  void ComponentAdded(Component& component);  // from SceneObject::AddComponent
  void ObjectActivationChanged(SceneObject& object);
  void ComponentEnabledChanged(Component& component);
  // Brings freshly built objects to life: attach, then creation callbacks in
  // execution order, then queues their first-enabled callbacks.
  void Activate(const std::vector<SceneObject*>& objects);
  uint64_t NextInstanceId() { return ++lastInstanceId_; }
  uint64_t NextSequence() { return ++lastSequence_; }
  void InstallScene(std::unique_ptr<Scene> scene);

 private:
  void DestroyNow(SceneObject* object);
  void DestroyComponentNow(Component* component);
  void RunCallbacks(int kind);
  void RunRoutines();
  struct RoutineEntry;
  void Resume(RoutineEntry& entry, double now, long frame);
  void ApplyDeferredRemovals();
  void Attach(Component& c);
  void BringToLife(Component& c);
  void NotifyEnableState(Component& c);

  EngineOptions options_;
  Log log_;
  Time time_;
  Random random_;
  InputState input_;
  Lifecycle lifecycle_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<Assets> assets_;
  SceneManager scenes_;
  std::unique_ptr<Scene> persistent_, activeScene_;
  RunCounters runCounters_;
  std::vector<std::unique_ptr<Module>> modules_;
  TraceSink nullTrace_;
  TraceSink* trace_ = &nullTrace_;
  UiQuery* uiQuery_ = nullptr;
  std::function<void(InputState&)> inputSource_;
  Component* running_ = nullptr;  // whose callback runs now

  struct CallbackList {
    std::vector<Component*> items;  // sorted by execution order, then creation
    std::vector<Component*> added;  // merged after the current pass
    bool iterating = false, dirty = false;
  };
  CallbackList lists_[3];  // update, physics step, late update
  std::vector<Component*> pendingStarts_;

  struct RoutineEntry {
    Component* owner;
    Routine routine;
    double waitUntil = 0;
    long suspendedFrame = 0;
    bool dead = false;
  };
  std::vector<std::unique_ptr<RoutineEntry>> routines_;

  std::vector<Ref<SceneObject>> doomedObjects_;
  std::vector<Ref<Component>> doomedComponents_;
  uint64_t lastInstanceId_ = 0, lastSequence_ = 0;
  bool inFrame_ = false, quitRequested_ = false;
};

}  // namespace engine
