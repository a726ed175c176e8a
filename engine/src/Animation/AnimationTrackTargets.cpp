/*
 * Keeps the program-wide hooks through which animation tracks reach drawing components without
 * knowing their classes. One resolver checks sprite names while a controller is parsed; the
 * appliers, stored by component type name, write a sprite or an opacity when a pose is applied.
 */
#include "engine/Animation/AnimationTrackTargets.hpp"

#include <map>
#include <utility>

namespace engine {

namespace {
struct Registry {
  AnimationTrackTargets::SpriteResolver resolver;
  std::map<std::string, AnimationTrackTargets::SpriteApplier> sprites;
  std::map<std::string, AnimationTrackTargets::OpacityApplier> opacities;
};
Registry& Get() {
  // Built at the first call, so hooks may be registered even while other files' static objects are
  // being set up.
  static Registry r;
  return r;
}
}  // namespace

AnimationTrackTargets::SpriteResolver AnimationTrackTargets::SetSpriteResolver(SpriteResolver resolver) {
  // Hands back the resolver that was set before, so a caller can restore it.
  return std::exchange(Get().resolver, std::move(resolver));
}
void AnimationTrackTargets::AddSpriteApplier(const std::string& type, SpriteApplier a) {
  Get().sprites[type] = std::move(a);
}
void AnimationTrackTargets::AddOpacityApplier(const std::string& type, OpacityApplier a) {
  Get().opacities[type] = std::move(a);
}
void AnimationTrackTargets::Remove(const std::string& type) {
  Get().sprites.erase(type);
  Get().opacities.erase(type);
}

bool AnimationTrackTargets::ResolveSprite(Engine& engine, const std::string& name, const void*& handle) {
  handle = nullptr;
  // Without a drawing side (tests of other parts) names are kept unchecked.
  return Get().resolver ? Get().resolver(engine, name, handle) : true;
}

const AnimationTrackTargets::SpriteApplier* AnimationTrackTargets::FindSpriteApplier(const std::string& type) {
  auto it = Get().sprites.find(type);
  // The pointer leads into a map node, which stays in place until Remove is called for that type.
  return it == Get().sprites.end() ? nullptr : &it->second;
}
const AnimationTrackTargets::OpacityApplier* AnimationTrackTargets::FindOpacityApplier(const std::string& type) {
  auto it = Get().opacities.find(type);
  return it == Get().opacities.end() ? nullptr : &it->second;
}

}  // namespace engine
