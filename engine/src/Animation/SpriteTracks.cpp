// Binds the sprite-frame and opacity tracks of animation clips to the
// drawing side's sprites and interface images.
#include "engine/Animation/AnimationTrackTargets.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Render/RenderModule.hpp"
#include "engine/Render/SpriteAsset.hpp"
#include "engine/Render/SpriteRenderer.hpp"
#include "engine/UI/Image.hpp"

namespace engine {

namespace {

template <class T> void Bind(const char* type) {
  AnimationTrackTargets::AddSpriteApplier(type, [](Component& c, const AnimationSpriteFrame& f) {
    static_cast<T&>(c).SetSprite(SpriteRef{static_cast<const SpriteAsset*>(f.handle)});
  });
  AnimationTrackTargets::AddOpacityApplier(type, [](Component& c, float opacity) {
    auto& t = static_cast<T&>(c);
    Color color = t.GetColor();
    color.a = opacity;
    t.SetColor(color);
  });
}

const bool BOUND = [] {
  AnimationTrackTargets::SetSpriteResolver([](Engine& engine, const std::string& name, const void*& handle) {
    auto* render = engine.FindModule<RenderModule>();
    if (!render) return true;  // no drawing at all: nothing to check against
    const SpriteRef sprite = render->Sprites().Find(name);
    handle = sprite.asset;
    return static_cast<bool>(sprite);
  });
  Bind<SpriteRenderer>("SpriteRenderer");
  Bind<Image>("Image");
  return true;
}();

}  // namespace

}  // namespace engine
