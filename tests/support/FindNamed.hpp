#pragma once
// The last object of the running scene with the given name, or none.
#include <string>

#include "engine/Core/Engine.hpp"

namespace testing_support {

inline engine::SceneObject* FindNamed(engine::Engine& engine, const std::string& name) {
  engine::SceneObject* found = nullptr;
  engine.ForEachObject([&](engine::SceneObject& o) {
    if (o.GetName() == name) found = &o;
  });
  return found;
}

}  // namespace testing_support
