/*
 * Lists a scene's root objects, those without a parent, in the order the scene stores them.
 */
#include "engine/Core/Scene.hpp"

#include "engine/Core/SceneObject.hpp"

namespace engine {

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::RootObjects() const {
  std::vector<SceneObject*> roots;
  for (auto& o : objects_)
    if (!o->GetParent()) roots.push_back(o.get());
  return roots;
}

}  // namespace engine
