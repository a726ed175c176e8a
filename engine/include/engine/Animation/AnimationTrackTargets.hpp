#pragma once
#include <functional>
#include <string>

namespace engine {

class Component;
class Engine;

// A sprite frame named in an animation clip: the name, and the drawing side's
// handle for it (null when no resolver is registered).
struct AnimationSpriteFrame {
  std::string name;
  const void* handle = nullptr;
};

// How animation tracks reach components the animation module does not own.
// Position and scale tracks move the object itself; sprite-frame and opacity
// tracks go to every component of the target object whose type registered an
// applier here (the drawing side registers "SpriteRenderer" and "Image").
class AnimationTrackTargets {
 public:
  // Turns a sprite name into a handle; returns false for an unknown name (a
  // load error of the controller file).
  using SpriteResolver = std::function<bool(Engine&, const std::string& name, const void*& handle)>;
  using SpriteApplier = std::function<void(Component&, const AnimationSpriteFrame&)>;
  using OpacityApplier = std::function<void(Component&, float opacity)>;

  // Returns the resolver it replaces.
  static SpriteResolver SetSpriteResolver(SpriteResolver resolver);
  static void AddSpriteApplier(const std::string& componentType, SpriteApplier applier);
  static void AddOpacityApplier(const std::string& componentType, OpacityApplier applier);
  static void Remove(const std::string& componentType);

  // Animation side.
  static bool ResolveSprite(Engine& engine, const std::string& name, const void*& handle);
  static const SpriteApplier* FindSpriteApplier(const std::string& componentType);
  static const OpacityApplier* FindOpacityApplier(const std::string& componentType);
};

}  // namespace engine
