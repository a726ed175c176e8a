#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/Core/SceneObject.hpp"

// Turns per-volume trigger reports into per-object ones: the character has a
// solid box and a trigger box, and stepping onto something once must count
// once. Enter is true for the first volume of an object, Exit for its last
// (and for an exit never entered, which the buttons treat as a release).
class OverlapTracker {
 public:
  bool Enter(const engine::SceneObject& object) { return ++inside_[object.GetInstanceId()] == 1; }
  bool Exit(const engine::SceneObject& object) {
    auto it = inside_.find(object.GetInstanceId());
    if (it == inside_.end()) return true;
    if (--it->second > 0) return false;
    inside_.erase(it);
    return true;
  }

 private:
  std::unordered_map<uint64_t, int> inside_;
};
