#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

// The objects of one loaded scene. Kept objects live in the engine's
// persistent scene and survive every load.
class Scene {
 public:
  Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}
  ~Scene();
  const std::string& GetName() const { return name_; }
  Engine& GetEngine() const { return engine_; }

  const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }
  std::vector<SceneObject*> RootObjects() const;

 private:
  friend class Engine;
  friend class SceneObject;
  friend class SceneBuilder;
  Engine& engine_;
  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> objects_;  // every object, creation order
};

}  // namespace engine
