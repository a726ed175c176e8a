#pragma once
// Engine-private: where something that physics moves is drawn. Physics runs
// in fixed steps (50 a second) and frames come at the display's rate, so a
// thing drawn where the last step left it stands still in some frames and
// jumps in others. Each tracked object keeps its place after the last two
// steps, and is drawn between them by how far time has run past the last.
#include <cstdint>

#include "engine/Core/Math.hpp"
#include "engine/Render/RenderModule.hpp"

namespace engine {

class SceneObject;

class DrawMotion {
 public:
  // Before the frame's steps: what frame code moved since the last step is
  // drawn where it is put, not slid there.
  void BeforeSteps(const SceneObject& o);
  void AfterStep(const SceneObject& o);
  // `fraction`: of a step, past the last one (Time::StepFraction).
  void Drawn(const SceneObject& o, float fraction, Vec3& position, float& degrees) const;

  static constexpr float JUMP = RenderModule::JUMP_DISTANCE;

 private:
  Vec3 prev_{}, cur_{};
  float prevRot_ = 0, curRot_ = 0;
  uint64_t stamp_ = 0;
  bool valid_ = false;
};

}  // namespace engine
