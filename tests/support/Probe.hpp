#pragma once
// Test components that record what the engine calls on them.
#include <string>
#include <vector>

#include "engine/Engine.hpp"

namespace testing_support {

// Every callback of every probe, in call order: "label.Callback".
std::vector<std::string>& CallLog();

class ProbeBase : public engine::Component {
 public:
  std::string label;
  bool throwOnCreate = false;
  void OnCreate() override;
  void OnStart() override { Note("OnStart"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnUpdate() override { Note("OnUpdate"); }
  void OnPhysicsStep() override { Note("OnPhysicsStep"); }
  void OnLateUpdate() override { Note("OnLateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const std::string& what) { CallLog().push_back(label + "." + what); }
};

// Default execution order.
class Probe : public ProbeBase {
  WARPLING_COMPONENT(Probe)
};
// Runs first, like the game's container.
class EarlyProbe : public ProbeBase {
  WARPLING_COMPONENT(EarlyProbe)
};
// Runs between, like the level buttons.
class MiddleProbe : public ProbeBase {
  WARPLING_COMPONENT(MiddleProbe)
};

// Designer-set fields of every basic kind, for the loader tests.
class FieldProbe : public engine::Component {
  WARPLING_COMPONENT(FieldProbe)
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string text;
  engine::Vec3 offset;
  engine::Color color;
  std::vector<int> numbers;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Probe> probe;
  engine::TemplateRef spawn;
  engine::LayerMask mask;
  int calls = 0;
  std::string lastArgument;
  void Ping() { ++calls; }
  void Say(std::string s) { lastArgument = std::move(s); }
};

}  // namespace testing_support
