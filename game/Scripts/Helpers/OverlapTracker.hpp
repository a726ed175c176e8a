#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/Core/Component.hpp"
#include "engine/Core/SceneObject.hpp"

// The one rule for every item that reacts to objects through its trigger
// volumes: the physics reports each pair of volumes, but an object enters
// with its first volume and leaves with its last, however many volumes it
// (or the item) has. The character carries a solid box and a trigger box,
// and stepping onto something once must count once.
//
// Count every report of an object, whatever the item then does with it, so
// that entries and exits stay paired. Exit is also true for an object that
// was never counted in (the buttons treat that as a release).
class OverlapTracker {
 public:
  bool Enter(const engine::TriggerContact& contact) { return contact.other && Enter(*contact.other); }
  bool Exit(const engine::TriggerContact& contact) { return contact.other && Exit(*contact.other); }

  bool Enter(const engine::SceneObject& object) { return ++inside_[object.GetInstanceId()] == 1; }
  bool Exit(const engine::SceneObject& object) {
    auto it = inside_.find(object.GetInstanceId());
    if (it == inside_.end()) return true;
    if (--it->second > 0) return false;
    inside_.erase(it);
    return true;
  }
  bool Contains(const engine::SceneObject& object) const { return inside_.contains(object.GetInstanceId()); }

 private:
  std::unordered_map<uint64_t, int> inside_;
};
