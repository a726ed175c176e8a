/*
 * Gives tests an engine with its own small project and short helpers to fill it with objects,
 * bodies and colliders. A test creates an object first, hands it to the helpers that add
 * components, then calls Step to let physics act. The pointers handed out belong to the engine, so
 * they must not be used once the world is gone.
 */
#pragma once
// A small physics world for tests: an engine over a throw-away assets
// folder whose project has the game's layers, one ignored layer pair
// (Player / UI) and gravity (0, -30).
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Core/Engine.hpp"
#include "engine/Physics/Collider.hpp"
#include "engine/Physics/PhysicsWorld.hpp"
#include "engine/Physics/Rigidbody.hpp"
#include "engine/World/Tilemap.hpp"

namespace testsupport {

class TempAssets {
 public:
  explicit TempAssets(const std::string& projectJson) {
    // Counter and process id together keep the paths apart, both for several worlds in one program
    // and for programs running at once.
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("warpling-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir_ / "scenes");
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // an engine reads them.
    std::ofstream(dir_ / "project.json") << projectJson;
  }
  ~TempAssets() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& Path() const { return dir_; }
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories((dir_ / relative).parent_path());
    std::ofstream(dir_ / relative) << text;
  }

 private:
  std::filesystem::path dir_;
};

// Tests can use only the layers and tags listed here. With steps of 0.02 s, a body of gravity
// scale 1 gains 30 x 0.02 = 0.6 units/s downward per step.
inline const char* const TEST_PROJECT = R"({
  "layers": ["Default", "Ground", "Player", "UI", "Trigger"],
  "tags": ["Player", "PlayerFooter", "Bullet", "Object"],
  "ignoreLayerCollisions": [["Player", "UI"]],
  "gravity": [0, -30]
})";

class PhysicsTestWorld {
 public:
  PhysicsTestWorld() : assets_(TEST_PROJECT), engine_(std::make_unique<engine::Engine>(Options())) {
    // This stops only the copy to stderr; a sink added to the log still receives the lines.
    engine_->GetLog().SetEchoToStderr(false);
  }
  engine::Engine& E() { return *engine_; }
  engine::PhysicsWorld& Physics() { return engine_->GetModule<engine::PhysicsWorld>(); }
  int Layer(const std::string& name) { return engine_->GetAssets().Project().LayerIndex(name); }

  engine::SceneObject* Object(const std::string& name, engine::Vec2 at, engine::SceneObject* parent = nullptr) {
    engine::SceneObject* o = engine_->CreateObject(name, parent);
    o->SetPosition({at.x, at.y, 0});
    return o;
  }
  // Pass a gravity scale of 0 to keep a dynamic body from falling.
  engine::Rigidbody* Body(engine::SceneObject* o, engine::BodyType type = engine::BodyType::Dynamic,
                          float gravityScale = 1) {
    auto* rb = o->AddComponent<engine::Rigidbody>();
    rb->SetBodyType(type);
    rb->SetGravityScale(gravityScale);
    return rb;
  }
  engine::BoxCollider* Box(engine::SceneObject* o, engine::Vec2 size, bool trigger = false) {
    auto* c = o->AddComponent<engine::BoxCollider>();
    c->SetSize(size);
    c->SetTrigger(trigger);
    return c;
  }
  engine::CircleCollider* Circle(engine::SceneObject* o, float radius, bool trigger = false) {
    auto* c = o->AddComponent<engine::CircleCollider>();
    c->SetRadius(radius);
    c->SetTrigger(trigger);
    return c;
  }
  // One frame of exactly one physics step.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->RunFrame(engine::Time::PHYSICS_STEP);
  }

 private:
  // Called while the engine is being constructed, so it may use only assets_, which is ready by
  // then.
  engine::EngineOptions Options() const {
    engine::EngineOptions o;
    o.assetsDir = assets_.Path();
    return o;
  }
  // The order of these two members matters: the folder must exist before the engine is built from
  // it, and it is removed only after the engine has been destroyed.
  TempAssets assets_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testsupport
