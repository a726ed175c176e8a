#pragma once
#include <cstdint>
#include <string>

#include "engine/Core/Handle.hpp"
#include "engine/Core/Math.hpp"
#include "engine/Core/Routine.hpp"

namespace engine {

class Engine;
class Component;
class SceneObject;
class ComponentDescription;
class Time;
class Random;
class Log;
class InputState;
class SettingsStore;
class SceneManager;

// What a trigger callback learns about the other volume.
struct TriggerContact {
  SceneObject* other = nullptr;  // the object that owns the other volume
  Component* otherCollider = nullptr;
  const std::string& Tag() const;
  int Layer() const;
};

// A pointer (finger or mouse) entering or leaving an interface element.
struct PointerEvent {
  int pointerId = 0;    // finger id, or MOUSE_POINTER_ID
  Vec2 screenPosition;  // window pixels, origin top-left
  // How it came: an enter from the pointer going down here (not sliding
  // on, nor an element appearing under it); an exit from its lifting here
  // (not sliding off, nor the element going away).
  bool wentDown = false, lifted = false;
  static constexpr int MOUSE_POINTER_ID = -1;
};

// Base of every behaviour on a scene object. Callbacks run in per-class
// execution order, ties in creation order; an exception thrown by one is
// logged with the component and callback named, and the loop goes on.
class Component : public Trackable {
 public:
  ~Component() override;
  virtual const ComponentDescription& GetDescription() const = 0;
  const std::string& GetTypeName() const;

  SceneObject& GetSceneObject() const { return *owner_; }
  Engine& GetEngine() const;
  uint64_t GetInstanceId() const { return instanceId_; }
  uint64_t CreationSequence() const { return sequence_; }

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  // Removal of this component (not of its object) was asked for.
  bool IsDestroyScheduled() const { return destroyScheduled_; }

  // Timed routines owned by this component; they end with it (or when its
  // object is deactivated).
  void StartRoutine(Routine routine);
  void StopAllRoutines();

  // Shortcuts to the engine's facilities.
  Time& GetTime() const;
  Random& GetRandom() const;
  Log& GetLog() const;
  InputState& GetInput() const;
  SettingsStore& GetSettings() const;
  SceneManager& GetScenes() const;

  // ---- callbacks ----
  virtual void OnCreate() {}  // at once when added, spawned or loaded active
  virtual void OnStart() {}   // once, before the first frame or physics step
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnUpdate() {}       // every frame
  virtual void OnPhysicsStep() {}  // every physics step
  virtual void OnLateUpdate() {}   // every frame, after animation
  virtual void OnTriggerEnter(const TriggerContact&) {}
  virtual void OnTriggerStay(const TriggerContact&) {}
  virtual void OnTriggerExit(const TriggerContact&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  // Its button was pressed from the keyboard or a gamepad while focused.
  // True when handled here: the button then does not click.
  virtual bool OnSubmit() { return false; }
  virtual void OnDestroy() {}

  // Engine components hook into their subsystem here: after the component
  // enters the live world (before OnCreate), and when it leaves.
  virtual void OnAttach() {}
  virtual void OnDetach() {}

 private:
  friend class SceneObject;
  friend class Engine;
  friend class SceneBuilder;
  SceneObject* owner_ = nullptr;
  uint64_t instanceId_ = 0;
  uint64_t sequence_ = 0;
  bool enabled_ = true;
  bool attached_ = false;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableNotified_ = false;  // OnEnable has run and OnDisable not since
  bool destroyScheduled_ = false;
  int scheduledIndex_ = -1;
};

}  // namespace engine
