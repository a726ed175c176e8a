#pragma once
// Engine-private: the animation module. Knows the controller files in
// assets/animations/ (parsed on first use and kept) and advances every live
// Animator on game time, after the frame callbacks.
#include <map>
#include <memory>
#include <vector>

#include "AnimatorControllerAsset.hpp"
#include "engine/Animation/Animator.hpp"
#include "engine/Core/Module.hpp"

namespace engine {

class AnimationSystem : public Module {
 public:
  explicit AnimationSystem(Engine& engine);
  ~AnimationSystem() override;
  static AnimationSystem& Of(Engine& engine);

  bool HasController(const std::string& name) const { return files_.count(name) != 0; }
  std::vector<std::string> ControllerNames() const;
  // Throws LoadError for an unknown name or a broken file.
  const AnimatorControllerAsset& GetController(const std::string& name);

  void Animate(float dt) override;
  void AddAnimator(Animator* a) { animators_.push_back(a); }
  void RemoveAnimator(Animator* a);

 private:
  std::map<std::string, std::filesystem::path> files_;
  std::map<std::string, std::unique_ptr<AnimatorControllerAsset>> loaded_;
  std::vector<Animator*> animators_;
};

}  // namespace engine
