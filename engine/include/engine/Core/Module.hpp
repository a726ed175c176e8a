#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Math.hpp"

namespace engine {

class Engine;
class Scene;
class SceneObject;

// A subsystem plugged into the frame (physics, drawing, sound, interface).
// Hooks run in module order, at the points of the frame named here.
class Module {
 public:
  explicit Module(Engine& engine) : engine_(engine) {}
  virtual ~Module() = default;
  Engine& GetEngine() const { return engine_; }

  virtual void BeginFrame() {}               // after input
  virtual void PhysicsStep(float /*dt*/) {}  // world step and trigger callbacks
  virtual void Animate(float /*dt*/) {}      // animation, particles
  virtual void Draw() {}
  virtual void EndFrame() {}  // after deferred removals
  virtual void SceneActivated(Scene&) {}

  // The headless runner's questions; a module that can answer overrides them.
  virtual bool WriteScreenshot(const std::string& /*pngFile*/) { return false; }
  virtual std::optional<Vec2> BodyVelocity(SceneObject&) { return std::nullopt; }

 private:
  Engine& engine_;
};

}  // namespace engine

#include <functional>
#include <memory>

namespace engine {

// Modules register themselves; every Engine builds one of each, in order.
struct ModuleRegistration {
  using Factory = std::function<std::unique_ptr<Module>(Engine&)>;
  ModuleRegistration(int order, Factory factory);
  static std::vector<std::pair<int, Factory>>& All();
};

}  // namespace engine

#define WARPLING_MODULE(Type, order)                                                         \
  namespace {                                                                                \
  const ::engine::ModuleRegistration warpling_module_##Type(order, [](::engine::Engine& e) { \
    return std::make_unique<Type>(e);                                                        \
  });                                                                                        \
  }
