#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Core/Handle.hpp"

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

  // The one component of a type that the scene names as its own (its
  // container, its teleporter system). It goes with the scene, and reads as
  // none once that component is gone.
  template <class T> T* Instance() const {
    auto it = instances_.find(std::type_index(typeid(T)));
    return it == instances_.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
  }
  template <class T> void SetInstance(T* component) {
    instances_[std::type_index(typeid(T))] = Ref<Trackable>(component);
  }

 private:
  friend class Engine;
  friend class SceneObject;
  friend class SceneBuilder;
  Engine& engine_;
  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> objects_;  // every object, creation order
  std::unordered_map<std::type_index, Ref<Trackable>> instances_;
};

}  // namespace engine
