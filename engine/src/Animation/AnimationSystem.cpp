/*
 * Indexes the animation controller files by name at construction, but parses one only when a
 * description field or a caller first asks for it. Reading a field goes through GetController, so
 * a broken file surfaces while that field is read. Animators sit in a separate list of raw
 * pointers, which Animate walks to advance them.
 */
#include "AnimationSystem.hpp"

#include <algorithm>
#include <regex>

#include "Core/LoadContext.hpp"
#include "engine/Core/Engine.hpp"

namespace engine {

AnimationSystem::AnimationSystem(Engine& engine) : Module(engine) {
  static const std::regex NAME("[A-Za-z0-9_]+");
  for (const auto& file : ListAssetFolder(engine.Options().assetsDir / "animations", "animations", ".json")) {
    const std::string name = file.stem().string();
    // The whole stem must match: "walk_1" is kept, "walk-1" is skipped and later counts as
    // unknown.
    if (std::regex_match(name, NAME)) files_[name] = file;
  }
}

AnimationSystem::~AnimationSystem() = default;

AnimationSystem& AnimationSystem::Of(Engine& engine) { return engine.GetModule<AnimationSystem>(); }

std::vector<std::string> AnimationSystem::ControllerNames() const {
  std::vector<std::string> out;
  for (auto& [name, file] : files_) out.push_back(name);
  return out;
}

const AnimatorControllerAsset& AnimationSystem::GetController(const std::string& name) {
  if (auto it = loaded_.find(name); it != loaded_.end()) return *it->second;
  auto file = files_.find(name);
  if (file == files_.end())
    throw LoadError("unknown animation controller '" + name + "' (no animations/" + name + ".json)");
  // If Load throws, nothing is stored, so the next request parses the file again.
  auto asset = std::make_unique<AnimatorControllerAsset>(
      AnimatorControllerAsset::Load(GetEngine(), file->second, name, "animations/" + name + ".json"));
  // The map owns the asset and entries are never replaced, so the returned reference holds for the
  // module's lifetime.
  return *loaded_.emplace(name, std::move(asset)).first->second;
}

void AnimationSystem::Animate(float dt) {
  // Events may add or remove animators: walk a copy, by handle.
  std::vector<Ref<Animator>> live(animators_.begin(), animators_.end());
  for (auto& a : live) {
    Animator* animator = a.Get();
    // Tested at each animator's turn, as an earlier one's events may have disabled it. Animators
    // added meanwhile wait for the next call.
    if (!animator || !animator->IsActiveAndEnabled()) continue;
    GetEngine().Invoke(*animator, "Animate", [&] { animator->Advance(dt); });
  }
}

void AnimationSystem::RemoveAnimator(Animator* a) {
  // Drops every entry equal to the pointer; an absent one changes nothing.
  animators_.erase(std::remove(animators_.begin(), animators_.end(), a), animators_.end());
}

void FieldCodec<AnimatorControllerRef>::Read(const FieldReader& r, AnimatorControllerRef& v) {
  if (r.IsNull()) {
    v = {};
    return;
  }
  const std::string name = r.String();
  auto* system = r.GetEngine().FindModule<AnimationSystem>();
  if (!system || !system->HasController(name)) r.Fail("unknown animation controller '" + name + "'");
  try {
    // The field borrows the asset, which this module keeps owning.
    v.asset = &system->GetController(name);
  } catch (const LoadError& e) {
    r.Fail(e.what());
  }
}

WARPLING_MODULE(AnimationSystem, 300)

}  // namespace engine
