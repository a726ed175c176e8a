#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Component.hpp"
#include "engine/Core/Handle.hpp"
#include "engine/Core/Math.hpp"

namespace engine {

class Scene;
class ComponentDescription;

// An object of a scene: name, tag, physics layer, active flag, a transform
// (position, rotation about z, scale, parent) and its components.
class SceneObject : public Trackable {
 public:
  ~SceneObject() override;

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& GetTag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int GetLayer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  uint64_t GetInstanceId() const { return instanceId_; }

  // This object's own flag: it can be true while an inactive ancestor keeps the object inactive in
  // the hierarchy.
  bool IsActiveSelf() const { return activeSelf_; }
  bool IsActiveInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroyScheduled() const { return destroyScheduled_; }

  // ---- transform (rotation in degrees about z) ----
  Vec3 GetPosition() const;
  void SetPosition(Vec3 world);
  // A world-space move: it reads the world position and writes the sum back through SetPosition,
  // so the delta isn't turned or scaled by the parent.
  void Translate(Vec3 worldDelta) { SetPosition(GetPosition() + worldDelta); }
  Vec3 GetLocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 local);
  float GetRotation() const;
  void SetRotation(float worldDegrees);
  float GetLocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  // The sum is handed on unwrapped: at 270, turning by 180 passes 450 to SetLocalRotation.
  void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }
  Vec3 GetLocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale);
  Vec3 GetLossyScale() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // Grows whenever this object's transform or any ancestor's changes.
  uint64_t TransformStamp() const;

  SceneObject* GetParent() const { return parent_; }
  // Keeps the world position by default; nullptr moves it to the top level.
  void SetParent(SceneObject* parent, bool keepWorldPosition = true);
  const std::vector<SceneObject*>& GetChildren() const { return children_; }
  SceneObject* FindChild(std::string_view name) const;  // direct children
  bool IsDescendantOf(const SceneObject* ancestor) const;

  // ---- components ----
  template <class T> T* AddComponent();
  Component* AddComponent(const ComponentDescription& description);
  // The live list, not a copy, so a loop over it must not change the object's components.
  const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return components_; }

  // The first match wins, whether or not this object is active; null when there is none.
  template <class T> T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Self first, then descendants depth first; active objects only unless asked.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    // Tested again at each level, so an inactive child is skipped with its whole subtree and the
    // search goes on with its next sibling.
    if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // Self first, then the ancestors.
  template <class T> T* GetComponentInParent() const {
    // Activity isn't tested on the way up, so an inactive ancestor's component can be returned.
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  // Dereferences the pointer unchecked: scene_ starts null and must be set before this is called.
  Scene& GetScene() const { return *scene_; }
  Engine& GetEngine() const;

 private:
  friend class Scene;
  friend class Engine;
  friend class Component;
  friend class SceneBuilder;
  // Private, so creation is left to the friends above; std::make_unique can't reach it either.
  SceneObject() = default;

  // The whole recursion appends to one vector, which gives parents before their descendants
  // without merging lists.
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !IsActiveInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* child : children_) child->CollectInChildren(out, includeInactive);
  }
  void Touch();

  // The templates spawned one from the other down to this copy (on the root
  // of a spawned copy only), so that a template that would spawn itself
  // again, directly or through others, is refused.
  struct SpawnLineage {
    std::string templ;  // by name: an asset may be forgotten while a copy lives on
    std::shared_ptr<const SpawnLineage> from;
  };
  std::shared_ptr<const SpawnLineage> lineage_;

  std::string name_, tag_ = "Untagged";
  int layer_ = 0;
  uint64_t instanceId_ = 0;
  bool activeSelf_ = true;
  bool destroyScheduled_ = false;
  bool live_ = false;  // brought to life (built objects wait for their scene)
  Vec3 localPosition_{}, localScale_{1, 1, 1};
  float localRotation_ = 0;
  uint64_t stamp_ = 0;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  // Held by pointer so that a component keeps its address when the vector grows.
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
};

}  // namespace engine
